/*
 * Byte-level exchange with the serial and Ethernet loggers over an already opened CInterface. Send
 * and Recv each make one write or read, Exchange and Framed build commands on them, and Summe
 * supplies the 8-bit checksum both directions use. HeaderTry reads the variable-length header
 * answer in three Recv steps. HeaderWithBusyWaits repeats it, closing and reopening the connection
 * through BusyWait while the logger answers busy.
 */
#include "comm/LgrWire.h"

#include "app/Components.h"
#include "comm/LgrVKordPxHub.h"

namespace lgrwire {

std::uint8_t Summe(const std::uint8_t* p, int n)
{
    // The sum is kept in an unsigned and truncated at the end, so the result is the sum modulo
    // 256: 0xFF and 0x02 give 0x01, and n of 0 gives 0.
    unsigned s = 0;
    for (int i = 0; i < n; ++i)
        s += p[i];
    return static_cast<std::uint8_t>(s);
}

bool Send(CInterface* itf, const TBytes& req)
{
    const int len = static_cast<int>(req.size());
    return itf->Write(req.data(), len) == len;
}

bool Recv(CInterface* itf, TBytes& out, int n)
{
    // The buffer is zero-filled first, so bytes a short read did not reach stay 0; n of 0 succeeds
    // without calling Read.
    out.assign(static_cast<size_t>(n), 0);
    return n == 0 || itf->Read(out.data(), n) == n;
}

bool Exchange(CInterface* itf, const TBytes& req, TBytes& answer, int n)
{
    return Send(itf, req) && Recv(itf, answer, n);
}

bool Framed(CInterface* itf, std::uint8_t cmd, std::initializer_list<std::uint8_t> params, TBytes& answer, int n)
{
    // Parameter slots are indexes 3 to 6: parameters past the fourth are dropped and missing ones
    // stay 0; the checksum of these seven bytes becomes the eighth.
    TBytes req{0x20, 0x10, cmd, 0, 0, 0, 0};
    int i = 3;
    for (std::uint8_t p : params) {
        if (i < 7)
            req[static_cast<size_t>(i++)] = p;
    }
    req.push_back(Summe(req));
    if (!Send(itf, req))
        return false;

    answer.assign(static_cast<size_t>(n), 0);
    const int got = itf->Read(answer.data(), n);
    // Three or more bytes are acknowledged even when fewer than n came, so the count is tested
    // only after the acknowledgement.
    if (got > 2) {
        // The logger waits for this acknowledgement even when the answer then fails its checks.
        Send(itf, TBytes{'!', 'C'});
        if (cmd == 0x18 || cmd == 0x29)
            CLgrBaseVKordPxHub::Sleep(50);
    }
    return got == n;
}

THeaderTry HeaderTry(CInterface* itf, THeaderAntwort& a)
{
    TBytes answer;
    if (!Exchange(itf, TBytes{0xAA}, answer, 1))
        return HEADER_FEHLER;
    if (answer[0] == 0xAA)
        return HEADER_BUSY;
    if (answer[0] != 0x0F)
        return HEADER_FEHLER;

    TBytes all{0x0F}; // every answer byte, for the checksum
    TBytes part;
    if (!Recv(itf, part, 4))
        return HEADER_FEHLER;
    all.insert(all.end(), part.begin(), part.end());
    const std::uint8_t mode = part[0];
    const int counter = Get24(&part[1]);

    int anzLetters = 0;
    int logMode = 0;
    // The mode byte fixes how many device letters follow: 0xA8 one, 0xD1 two, and 0xDC a count
    // byte read next, which also sets LogMode 1; any other mode fails.
    switch (mode) {
    case 0xA8:
        anzLetters = 1;
        break;
    case 0xD1:
        anzLetters = 2;
        break;
    case 0xDC:
        logMode = 1;
        if (!Recv(itf, part, 1))
            return HEADER_FEHLER;
        all.push_back(part[0]);
        anzLetters = part[0];
        // More devices than a logger can log: the answer cannot be trusted.
        if (anzLetters > TCanDevTable::TAnzDevMax)
            return HEADER_FEHLER;
        break;
    default:
        return HEADER_FEHLER;
    }

    // The remaining bytes are the letters, a 3-byte start and a 3-byte end address, and the
    // checksum: with two letters, 9 bytes come, StartAdr at part[2], EndAdr at part[5] and the sum
    // at part[8].
    if (!Recv(itf, part, anzLetters + 7))
        return HEADER_FEHLER;
    // The final byte is the received checksum, so it stays out of the bytes summed.
    all.insert(all.end(), part.begin(), part.end() - 1);

    a.LogMode = logMode;
    a.Counter = counter;
    a.DevIDs.clear();
    for (int i = 0; i < anzLetters; ++i)
        a.DevIDs.push_back(DevIdOfLetter(part[static_cast<size_t>(i)]));
    a.StartAdr = Get24(&part[static_cast<size_t>(anzLetters)]);
    a.EndAdr = Get24(&part[static_cast<size_t>(anzLetters) + 3]);
    // a is filled before the checksum is compared, so after HEADER_FEHLER here it holds the
    // rejected values.
    return Summe(all) == part.back() ? HEADER_OK : HEADER_FEHLER;
}

bool HeaderWithBusyWaits(CInterface* itf, THeaderAntwort& a, bool yieldNow)
{
    int fehler = 0;
    int busy = 0;
    // Failures and busy answers are counted separately: busy values 0 to 2 keep the loop going, so
    // a busy answer at busy 2 still waits and then ends the loop.
    while (fehler < itf->GetRetryCount() && busy <= HeaderBusyMax) {
        switch (HeaderTry(itf, a)) {
        case HEADER_OK:
            return true;
        case HEADER_BUSY:
            BusyWait(itf, HeaderBusySek, yieldNow);
            ++busy;
            break;
        case HEADER_FEHLER:
            ++fehler;
            break;
        }
    }
    return false;
}

void BusyWait(CInterface* itf, int seconds, bool yieldNow)
{
    // The connection stays closed for the whole wait and is reopened only afterwards.
    itf->Close();
    for (int i = 0; i < seconds; ++i) {
        CLgrBaseVKordPxHub::Sleep(1000);
        if (yieldNow)
            g_UiYield.YieldNow(nullptr, false);
        else
            g_UiYield.Yield(nullptr, false);
    }
    itf->Open();
}

int DevIdOfLetter(std::uint8_t letter)
{
    struct TLetter
    {
        char letter;
        int devId;
    };
    static const TLetter letters[] = {
        {'J', 16}, {'N', 32}, {'H', 48}, {'M', 64}, {'L', 80}, {'K', 96},
        {'S', 112}, {'v', 128}, {'x', 132}, {'w', 133}, {'Z', 144},
    };
    // The search is linear and case-sensitive: 'v' gives 128, while 'V' is not in the table and
    // gives -1.
    for (const TLetter& l : letters) {
        if (l.letter == static_cast<char>(letter))
            return l.devId;
    }
    return -1;
}

} // namespace lgrwire
