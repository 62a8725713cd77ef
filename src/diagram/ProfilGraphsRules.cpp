/*
 * Implements the window-free rules of the profile graph lists. It checks device and value indices
 * against the device list and builds row and tree texts from standard names plus optional user
 * names. It also computes the swaps that move a dragged row, corrects the Y range, and asks the
 * user when values exceed a list's limit. StdBez checks no index, so the text helpers expect valid
 * ones, while user-name lookups return empty for any index out of range.
 */
#include "diagram/ProfilGraphsRules.h"

#include "app/MsgSeam.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/SetupData.h"

#include <wx/intl.h>

namespace {

const TDevBez* DevBez(const TBezeichnungen& bez, int dev)
{
    // Null for a device the names table does not cover, which the callers treat as having no user
    // names.
    return dev >= 0 && dev < bez.AnzDev() ? &bez.Dev(dev) : nullptr;
}

wxString UserBez(const TBezeichnungen& bez, int dev, int mw, bool bAnalog)
{
    const TDevBez* p = DevBez(bez, dev);
    // A negative value index or an uncovered device gives no name, as does an index past that
    // device's analog or digital names.
    if (p == nullptr || mw < 0)
        return wxString();
    if (bAnalog)
        return mw < p->GetAnzAna() ? p->GetBezAnalog(mw) : wxString();
    return mw < p->GetAnzDig() ? p->GetBezDigital(mw) : wxString();
}

wxString WithUserBez(wxString text, const wxString& bez)
{
    // Only a non-empty name adds the separator: text "T" with name "N" gives "T - N", with no name
    // just "T".
    if (!bez.empty())
        text += wxString::Format(" - %s", bez);
    return text;
}

wxString StdBez(const CDevList& devList, const TSetupData& setup, int dev, int mw, bool bAnalog, bool bKurz)
{
    // No range check here: the index is cast to unsigned and used directly, so dev must already be
    // valid; the device's logging mode from the setup selects the name.
    const CDevice& device = devList.Dev(static_cast<unsigned>(dev));
    const int logMode = setup.GetDevLogMode(dev);
    return bAnalog ? device.GetStdBezAna(mw, bKurz, logMode) : device.GetStdBezDig(mw, bKurz, logMode);
}

} // namespace

bool IsValidProfilGraph(const CDevList& devList, int dev, int mw, bool bAnalog)
{
    // The range checks come first, so Dev is never reached with an index outside the list.
    if (dev < 0 || dev >= devList.GetAnzDev() || mw < 0)
        return false;
    const CDevice& device = devList.Dev(static_cast<unsigned>(dev));
    return mw < (bAnalog ? device.GetAnzAnalog() : device.GetAnzDigital());
}

bool IsValidStatGraph(const CDevList& devList, const TSetupData& setup, int dev, int mw)
{
    // The && stops before Dev is called when the indices are invalid.
    return IsValidProfilGraph(devList, dev, mw, true) &&
           devList.Dev(static_cast<unsigned>(dev)).IsEnergiewert(mw, setup.GetDevLogMode(dev));
}

wxString GetGraphRowText(const CDevList& devList, const TSetupData& setup, const TBezeichnungen& bez, int dev,
                         int mw, bool bAnalog)
{
    wxString text;
    // The device prefix appears only with several devices and is one-based, so dev 0 gives "1/".
    if (devList.GetAnzDev() > 1)
        text = wxString::Format("%d/", dev + 1);
    text += StdBez(devList, setup, dev, mw, bAnalog, true);
    return WithUserBez(text, UserBez(bez, dev, mw, bAnalog));
}

wxString GetTreeDevText(const CDevList& devList, const TBezeichnungen& bez, int dev)
{
    const wxString text =
        wxString::Format(_("Gerät%d (%s)"), dev + 1, devList.Dev(static_cast<unsigned>(dev)).GetTypBez());
    const TDevBez* p = DevBez(bez, dev);
    return WithUserBez(text, p ? p->DevBez : wxString());
}

wxString GetTreeMesswText(const CDevList& devList, const TSetupData& setup, const TBezeichnungen& bez,
                          int dev, int mw, bool bAnalog)
{
    return WithUserBez(StdBez(devList, setup, dev, mw, bAnalog, false), UserBez(bez, dev, mw, bAnalog));
}

std::vector<std::pair<int, int>> GetRearrangeSwaps(int s, int t)
{
    std::vector<std::pair<int, int>> swaps;
    if (s < 0 || t < 0)
        return swaps;
    // Only one loop runs: s 1, t 3 gives (1,2),(2,3), carrying row 1 down while rows 2 and 3 move
    // up; s 3, t 1 gives (3,2),(2,1); s equal to t gives none.
    for (int i = s; i < t; ++i)
        swaps.emplace_back(i, i + 1);
    for (int i = s; i > t; --i)
        swaps.emplace_back(i, i - 1);
    return swaps;
}

void CorrectYStd(int& min, int& max)
{
    if (min >= max)
        std::swap(min, max);
    // True when max - min is below the span, equal bounds included: min 10, max 12 becomes max 15;
    // min 278, max 279 would give 283, so the range is pinned to 275 ... 280.
    if (min + TProfil::YStdMinSpan - 1 >= max) {
        max = min + TProfil::YStdMinSpan;
        if (max > TProfil::YStdGrenzeMax) {
            max = TProfil::YStdGrenzeMax;
            min = TProfil::YStdGrenzeMax - TProfil::YStdMinSpan;
        }
    }
}

bool IsProfilNameUnique(const wxArrayString& names, const wxString& name)
{
    for (const wxString& n : names) {
        if (n == name)
            return false;
    }
    return true;
}

wxString GetListeVollText(size_t n)
{
    return wxString(wxPLURAL("Der Messwert kann nicht hinzugefügt werden.",
                             "Die Messwerte können nicht hinzugefügt werden.", static_cast<unsigned>(n))) +
           " " + _("Die maximale Anzahl ist bereits erreicht.");
}

wxString GetMaxMesswText(int n)
{
    return wxString::Format(wxPLURAL("Es kann maximal %d Messwert hinzugefügt werden.",
                                     "Es können maximal %d Messwerte hinzugefügt werden.",
                                     static_cast<unsigned>(n)),
                            n);
}

namespace {

// One line of message 1.125 for a list that cannot take all `n` values, else nothing.
wxString AddWarnLine(int rows, size_t n, bool bAnalog)
{
    // No values offered means no line, even for a full list; otherwise a full list gets the line
    // that none can be added.
    if (n == 0)
        return wxString();
    if (rows >= TAnzProfilGraphsMax) {
        return wxString(bAnalog ? _("Es kann kein analoger Messwert hinzugefügt werden.")
                                : _("Es kann kein digitaler Messwert hinzugefügt werden.")) +
               " " + _("Die maximale Anzahl ist bereits erreicht.");
    }
    // Everything fits, so no line; otherwise, with 14 rows and 5 values against 16 places, 2 are
    // free and the line names 2.
    if (static_cast<size_t>(rows) + n <= TAnzProfilGraphsMax)
        return wxString();
    const int frei = GetAnzFrei(rows, TAnzProfilGraphsMax);
    const unsigned u = static_cast<unsigned>(frei);
    const wxString fmt = bAnalog ? wxPLURAL("Es kann maximal %d analoger Messwert hinzugefügt werden.",
                                            "Es können maximal %d analoge Messwerte hinzugefügt werden.", u)
                                 : wxPLURAL("Es kann maximal %d digitaler Messwert hinzugefügt werden.",
                                            "Es können maximal %d digitale Messwerte hinzugefügt werden.", u);
    return wxString::Format(fmt, frei);
}

bool OkCancel(const wxString& site, const wxString& text, wxWindow* parent)
{
    // Only the OK button counts as consent; any other answer gives false.
    return MsgBox(site, text, wxOK | wxCANCEL | wxICON_EXCLAMATION, parent) == wxOK;
}

} // namespace

bool AskProfilAddMessw(int rowsAna, size_t na, int rowsDig, size_t nd, wxWindow* parent)
{
    // With nothing offered, the result is false and no message is shown.
    if (na == 0 && nd == 0)
        return false;
    wxString text = AddWarnLine(rowsAna, na, true);
    const wxString dig = AddWarnLine(rowsDig, nd, false);
    // Both lists' lines join with a newline, and the values are added without a question only when
    // neither list overflows.
    if (!dig.empty())
        text += (text.empty() ? "" : "\n") + dig;
    return text.empty() || OkCancel("1.125", text, parent);
}

bool AskProfilDropMessw(int rows, size_t nList, size_t nOther, bool bAnalogList)
{
    // A full list ends the drop first, and its message counts the values of both kinds.
    if (rows >= TAnzProfilGraphsMax) {
        MsgBox("1.122", GetListeVollText(nList + nOther));
        return false;
    }
    if (nOther > 0) {
        const wxString text = bAnalogList ? _("Es können nur analoge Messwerte hinzugefügt werden.")
                                          : _("Es können nur digitale Messwerte hinzugefügt werden.");
        if (!OkCancel("1.123", text, nullptr))
            return false;
    }
    // This check comes after the other-kind question, so a drop of only other-kind values can show
    // that question and still add nothing.
    if (nList == 0)
        return false;
    if (static_cast<size_t>(rows) + nList > TAnzProfilGraphsMax)
        return OkCancel("1.124", GetMaxMesswText(GetAnzFrei(rows, TAnzProfilGraphsMax)), nullptr);
    return true;
}

bool AskStatAddMessw(int rows, size_t n, bool bDrop, wxWindow* parent)
{
    if (n == 0)
        return false;
    // A drop's messages get no parent and the add button's get the dialog; the message ids also
    // depend on the source.
    wxWindow* msgParent = bDrop ? nullptr : parent;
    if (rows >= TAnzStatGraphsMax) {
        MsgBox(bDrop ? "1.144" : "1.146", GetListeVollText(n), wxOK | wxICON_EXCLAMATION, msgParent);
        return false;
    }
    // A partial fit asks OK or Cancel and names how many places are free.
    if (static_cast<size_t>(rows) + n > TAnzStatGraphsMax)
        return OkCancel(bDrop ? "1.145" : "1.147", GetMaxMesswText(GetAnzFrei(rows, TAnzStatGraphsMax)),
                        msgParent);
    return true;
}
