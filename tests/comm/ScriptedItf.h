#pragma once
// A connection whose logger is a function: every Write hands the request to the script, whose
// answer bytes the following Reads return (as many as are there, like a serial line at its
// time-out). Records every request and every open and close. For exact wire checks that a
// simulated logger cannot make (what was sent, how often, in which order).

#include "comm/Interface.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

class CScriptedItf : public CInterface
{
public:
    explicit CScriptedItf(std::function<TBytes(const TBytes&)> script, int retries = 3)
        : m_Script(std::move(script)), m_Retries(retries)
    {
    }

    bool Open() override
    {
        ++m_Opens;
        return true;
    }
    wxString GetErrTxt() override { return wxString(); }
    void Close() override { ++m_Closes; }
    int Write(const unsigned char* pBuf, int len) override
    {
        // A new command throws away what is left of an old answer, as the serial port does.
        m_Input.clear();
        m_Writes.emplace_back(pBuf, pBuf + len);
        const TBytes answer = m_Script(m_Writes.back());
        m_Input.insert(m_Input.end(), answer.begin(), answer.end());
        return len;
    }
    int Read(unsigned char* pBuf, int len) override
    {
        const int n = std::min<int>(len, static_cast<int>(m_Input.size()));
        for (int i = 0; i < n; ++i) {
            pBuf[i] = m_Input.front();
            m_Input.pop_front();
        }
        return n;
    }
    int GetRetryCount() override { return m_Retries; }

    // The requests other than the "!C" acknowledgements.
    std::vector<TBytes> Requests() const
    {
        std::vector<TBytes> r;
        for (const TBytes& w : m_Writes) {
            if (w != TBytes{'!', 'C'})
                r.push_back(w);
        }
        return r;
    }

    std::vector<TBytes> m_Writes;
    int m_Opens = 0;
    int m_Closes = 0;

private:
    std::function<TBytes(const TBytes&)> m_Script;
    int m_Retries;
    std::deque<std::uint8_t> m_Input;
};

// The 8-bit sum of the bytes.
inline std::uint8_t Sum8(const TBytes& b)
{
    unsigned s = 0;
    for (std::uint8_t x : b)
        s += x;
    return static_cast<std::uint8_t>(s);
}

// b with its 8-bit sum appended.
inline TBytes WithSum(TBytes b)
{
    b.push_back(Sum8(b));
    return b;
}
