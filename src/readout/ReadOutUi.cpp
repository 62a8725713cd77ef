#include "readout/ReadOutUi.h"

namespace {

class CNoBusyCursor : public IBusyCursor
{
public:
    void Start() override {}
    void Stop() override {}
};

// Without a window nobody can answer, so every question is cancelled: the job then ends
// without writing instead of guessing the records' time stamps.
class CConsoleReadOutUi : public IReadOutUi
{
public:
    std::unique_ptr<IBusyCursor> CreateBusyCursor(wxWindow*) override { return std::make_unique<CNoBusyCursor>(); }
    bool AskZeitbasis(wxWindow*, TZeitbasisAntwort&) override { return false; }
    bool AskUnterbrechung(wxWindow*, const TDatumUhrzeit&, int, TUnterbrechungAntwort&) override { return false; }
    bool AskZeitraum(wxWindow*, wxArrayString*, wxArrayInt*) override { return false; }
};

CConsoleReadOutUi g_ConsoleUi;
IReadOutUi* g_pUi = nullptr;

} // namespace

IReadOutUi& GetReadOutUi()
{
    return g_pUi ? *g_pUi : g_ConsoleUi;
}

void SetReadOutUi(IReadOutUi* ui)
{
    g_pUi = ui;
}

TReadOutUiScope::TReadOutUiScope(IReadOutUi* ui) : m_pPrevious(g_pUi)
{
    g_pUi = ui;
}

TReadOutUiScope::~TReadOutUiScope()
{
    g_pUi = m_pPrevious;
}
