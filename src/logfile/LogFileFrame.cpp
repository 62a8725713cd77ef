// Coding of one data frame between its bytes and the values of a time point.
#include "logfile/LogFile.h"

#include "device/Messwerte.h"

#include <wx/debug.h>

#include <algorithm>
#include <cstring>

void CLogFile::EncodeFrame(unsigned char* p, size_t size, const TUhrzeit& time, const TZpMessw& values) const
{
    // Zeros first: whatever the values do not cover (counts that do not match the layout, a
    // data size the coder does not know) is written as 0, never as stale memory.
    std::memset(p, 0, size);
    if (size < 3)
        return;
    p[0] = static_cast<unsigned char>(time.m_Std);
    p[1] = static_cast<unsigned char>(time.m_Min);
    p[2] = static_cast<unsigned char>(time.m_Sek);
    size_t pos = 3;

    const size_t AnzDev = m_Layout.m_Dev.size();
    wxASSERT_MSG(static_cast<int>(AnzDev) == values.AnzDev(), "AnzDev == ZpData.AnzDev()");
    for (size_t d = 0; d < AnzDev; ++d) {
        const TLogFileDevLayout& dev = m_Layout.m_Dev[d];
        const TDevMessw* devMw = d < values.m_DevMessw.size() ? &values.m_DevMessw[d] : nullptr;
        const size_t AnzAna = dev.m_Analog.size();
        const size_t AnzDig = dev.m_Digital.size();
        if (devMw) {
            wxASSERT_MSG(static_cast<int>(AnzAna) == devMw->AnzAnalog(), "AnzAna == devMw.AnzAnalog()");
            wxASSERT_MSG(static_cast<int>(AnzDig) == devMw->AnzDigital(), "AnzDig == devMw.AnzDigital()");
        }
        const size_t haveAna = devMw ? std::min(AnzAna, devMw->m_Analog.size()) : 0;
        for (size_t a = 0; a < AnzAna; ++a) {
            const size_t sz = static_cast<size_t>(dev.m_Analog[a].m_Size);
            if (pos + sz > size)
                return;
            const uint32_t v = a < haveAna ? static_cast<uint32_t>(devMw->m_Analog[a].m_Wert) : 0;
            switch (sz) {
            case 0: break;
            case 1: p[pos] = static_cast<unsigned char>(v); break;
            case 2:
                p[pos] = static_cast<unsigned char>(v);
                p[pos + 1] = static_cast<unsigned char>(v >> 8);
                break;
            case 4:
                p[pos] = static_cast<unsigned char>(v);
                p[pos + 1] = static_cast<unsigned char>(v >> 8);
                p[pos + 2] = static_cast<unsigned char>(v >> 16);
                p[pos + 3] = static_cast<unsigned char>(v >> 24);
                break;
            default:
                // Only a layout read from a damaged file has such a size; the frame size counts
                // it, so the bytes stay (as zeros) and the values after it keep their places.
                wxFAIL_MSG("Assert failure");
                break;
            }
            pos += sz;
        }
        const size_t nBytes = (AnzDig + 7) / 8;
        if (pos + nBytes > size)
            return;
        const size_t haveDig = devMw ? std::min(AnzDig, devMw->m_Digital.size()) : 0;
        for (size_t l = 0; l < haveDig; ++l)
            if (devMw->m_Digital[l].m_bZustand)
                p[pos + l / 8] |= static_cast<unsigned char>(0x80u >> (l % 8));
        pos += nBytes;
    }
}

void CLogFile::DecodeFrame(const unsigned char* p, size_t size, TUhrzeit* time, TZpMessw* values) const
{
    if (time) {
        *time = size >= 3 ? TUhrzeit(p[0], p[1], p[2], 0) : TUhrzeit();
    }
    if (!values)
        return;
    const size_t AnzDev = m_Layout.m_Dev.size();
    values->m_DevMessw.resize(AnzDev);
    size_t pos = 3;
    for (size_t d = 0; d < AnzDev; ++d) {
        const TLogFileDevLayout& dev = m_Layout.m_Dev[d];
        TDevMessw& devMw = values->m_DevMessw[d];
        const size_t AnzAna = dev.m_Analog.size();
        const size_t AnzDig = dev.m_Digital.size();
        devMw.m_Analog.resize(AnzAna);
        devMw.m_Digital.resize(AnzDig);
        for (size_t a = 0; a < AnzAna; ++a) {
            const TLogFileAnaLayout& ana = dev.m_Analog[a];
            TMwAnalog& mw = devMw.m_Analog[a];
            mw.m_Einheit = ana.m_Einheit;
            mw.m_pBereich = ana.m_pBereich;
            const size_t sz = static_cast<size_t>(ana.m_Size);
            int32_t v = 0;
            if (pos + sz <= size) {
                const unsigned char* q = p + pos;
                switch (sz) {
                case 0: break;
                case 1: v = static_cast<int8_t>(q[0]); break;
                case 2: v = static_cast<int16_t>(static_cast<uint16_t>(q[0] | (q[1] << 8))); break;
                case 4:
                    v = static_cast<int32_t>(
                        static_cast<uint32_t>(q[0]) | (static_cast<uint32_t>(q[1]) << 8) |
                        (static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[3]) << 24));
                    break;
                default:
                    // See EncodeFrame: the bytes are skipped so later values stay in place.
                    wxFAIL_MSG("Assert failure");
                    break;
                }
            }
            mw.m_Wert = v;
            pos += sz;
        }
        const size_t nBytes = (AnzDig + 7) / 8;
        for (size_t l = 0; l < AnzDig; ++l) {
            TMwDigital& dg = devMw.m_Digital[l];
            dg.m_Einheit = static_cast<TEinheit>(dev.m_Digital[l]);
            const size_t at = pos + l / 8;
            dg.m_bZustand = at < size && (p[at] & (0x80u >> (l % 8))) != 0;
        }
        pos += nBytes;
    }
}

void CLogFile::WriteDataFrameBuffer(TByteArray& buffer, const TUhrzeit& time, const TZpMessw& values)
{
    wxASSERT_MSG(buffer.m_Size == m_FrameSize && m_FrameSize >= 3, "buffer.m_Size == m_FrameSize");
    if (buffer.m_Size > 0)
        EncodeFrame(buffer.Data(), static_cast<size_t>(buffer.m_Size), time, values);
}

void CLogFile::ReadDataFrameBuffer(const TByteArray& buffer, TUhrzeit* time, TZpMessw* values)
{
    // A buffer of another layout is a caller's error; only its own bytes are read, the rest
    // decodes as 0, and an empty buffer decodes nothing at all.
    wxASSERT_MSG(buffer.m_Size == m_FrameSize && m_FrameSize >= 3, "buffer.m_Size == m_FrameSize");
    if (buffer.m_Size < 3)
        return;
    DecodeFrame(buffer.Data(), static_cast<size_t>(buffer.m_Size), time, values);
}
