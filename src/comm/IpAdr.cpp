/*
 * Holds four address bytes and converts them to and from dotted decimal text; FromStr checks the
 * whole text into a local array before Set stores it, so a rejected text leaves the address as it
 * was.
 */
#include "comm/IpAdr.h"

#include <wx/debug.h>

void IpAdr::Clear()
{
    Set(0, 0, 0, 0);
}

void IpAdr::Set(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3)
{
    m_Byte[0] = b0;
    m_Byte[1] = b1;
    m_Byte[2] = b2;
    m_Byte[3] = b3;
}

void IpAdr::Get(unsigned char& b0, unsigned char& b1, unsigned char& b2, unsigned char& b3) const
{
    b0 = m_Byte[0];
    b1 = m_Byte[1];
    b2 = m_Byte[2];
    b3 = m_Byte[3];
}

unsigned char& IpAdr::operator[](unsigned index)
{
    wxASSERT_MSG(index < 4, "index < 4");
    // After the assertion, or where assertions are off, an index of 4 or more gives byte 3 instead
    // of reaching past the array.
    return m_Byte[index < 4 ? index : 3];
}

unsigned char IpAdr::operator[](unsigned index) const
{
    wxASSERT_MSG(index < 4, "index < 4");
    return m_Byte[index < 4 ? index : 3];
}

wxString IpAdr::Str() const
{
    return wxString::Format("%u.%u.%u.%u", unsigned(m_Byte[0]), unsigned(m_Byte[1]), unsigned(m_Byte[2]),
                            unsigned(m_Byte[3]));
}

bool IpAdr::FromStr(const wxString& text)
{
    wxString part[4];
    unsigned n = 0;
    for (wxUniChar c : text) {
        if (c == '.') {
            // n counts the dots: a fourth dot fails at once, and fewer than three leave a later
            // part empty, which the loop below rejects ("1.2.3" fails on part 3).
            if (++n >= 4)
                return false;
        } else {
            part[n] += c;
        }
    }
    unsigned char b[4];
    for (unsigned i = 0; i < 4; ++i) {
        // Digits only: the number reader would also take a sign or blanks.
        if (part[i].empty())
            return false;
        for (wxUniChar c : part[i])
            if (c < '0' || c > '9')
                return false;
        unsigned long value = 0;
        if (!part[i].ToULong(&value) || value > 255)
            return false;
        b[i] = static_cast<unsigned char>(value);
    }
    Set(b[0], b[1], b[2], b[3]);
    return true;
}
