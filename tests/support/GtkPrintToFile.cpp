/*
 * Prints to a PDF file through GTK's own print dialog. PrintToPdfThroughGtkDialog first sets the
 * print data to A4, GTK's file printer and the target file, then runs the caller's print while a
 * timer answers each GTK print dialog that appears. A dialog is accepted only when its selected
 * printer is the file printer. The call succeeds only when exactly one dialog was accepted and the
 * file exists afterwards.
 */
#include "support/GtkPrintToFile.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <cstring>

namespace {

struct TGList
{
    void* data;
    TGList* next;
    TGList* prev;
};

template <class F> F Gtk(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

const int kResponseOk = -5;     // GTK_RESPONSE_OK
const int kResponseCancel = -6; // GTK_RESPONSE_CANCEL

// The file printer's name as GTK gives it in the language of the run.
const char* FilePrinterName()
{
    // The printer is looked up under GTK's translated name in the gtk30 domain, so it matches in
    // the run's language; without g_dgettext the untranslated name is used.
    auto dgettext = Gtk<const char* (*)(const char*, const char*)>("g_dgettext");
    return dgettext != nullptr ? dgettext("gtk30", "Print to File") : "Print to File";
}

// While it lives, answers the GTK print dialogs that come up (see PrintToPdfThroughGtkDialog).
class TGtkPrintDialogAnswer : public wxTimer
{
public:
    // The timer fires every 50 ms and stops when the object goes away, so only dialogs shown
    // during its life are answered.
    TGtkPrintDialogAnswer() { Start(50); }
    ~TGtkPrintDialogAnswer() override { Stop(); }
    void Notify() override;
    int Printed() const { return m_Printed; }

private:
    int m_Printed = 0;
    int m_Ticks = 0;
};

// A4, the file printer and its file; false when the toolkit does not print through GTK here.
bool PrepareGtkPrintToPdf(wxPrintDialogData& data, const wxString& pdfPath)
{
    wxPrintData& pd = data.GetPrintData();
    pd.SetPaperId(wxPAPER_A4);
    pd.SetPrinterName(wxString::FromUTF8(FilePrinterName()));
    pd.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(pd.GetNativeData());
    auto set = Gtk<void (*)(GtkPrintSettings*, const char*, const char*)>("gtk_print_settings_set");
    // Native data of another kind means the toolkit does not print through GTK here, so nothing is
    // set and the caller gets false.
    if (native == nullptr || set == nullptr)
        return false;
    set(native->GetPrintConfig(), "output-uri", wxFileName::FileNameToURL(pdfPath).utf8_str());
    set(native->GetPrintConfig(), "output-file-format", "pdf");
    return true;
}

void TGtkPrintDialogAnswer::Notify()
{
    auto toplevels = Gtk<TGList* (*)()>("gtk_window_list_toplevels");
    auto listFree = Gtk<void (*)(TGList*)>("g_list_free");
    auto widgetName = Gtk<const char* (*)(void*)>("gtk_widget_get_name");
    auto selected = Gtk<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
    auto printerName = Gtk<const char* (*)(void*)>("gtk_printer_get_name");
    auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
    if (!toplevels || !listFree || !widgetName || !selected || !printerName || !respond) {
        ADD_FAILURE() << "GTK's print dialog functions are not loaded";
        Stop();
        return;
    }
    TGList* list = toplevels();
    for (TGList* p = list; p != nullptr; p = p->next) {
        // Only GTK's print dialog is handled; other toplevels are left alone.
        if (std::strcmp(widgetName(p->data), "GtkPrintUnixDialog") != 0)
            continue;
        // The dialog finds its printers after it is shown: ticks of 50 ms, 20 s in all.
        ++m_Ticks;
        void* printer = selected(p->data);
        if (printer != nullptr && std::strcmp(printerName(printer), FilePrinterName()) == 0) {
            respond(p->data, kResponseOk);
            ++m_Printed;
            m_Ticks = 0;
        } else if (printer != nullptr || m_Ticks > 400) {
            ADD_FAILURE() << "the print dialog chose "
                          << (printer != nullptr ? printerName(printer) : "no printer");
            respond(p->data, kResponseCancel);
            m_Ticks = 0;
        }
    }
    listFree(list);
}

} // namespace

bool PrintToPdfThroughGtkDialog(wxPrintDialogData& data, const wxString& pdfPath,
                                const std::function<void()>& print)
{
    // The old file is removed first, so its presence afterwards shows that this run wrote it.
    if (wxFileExists(pdfPath))
        wxRemoveFile(pdfPath);
    if (!PrepareGtkPrintToPdf(data, pdfPath))
        return false;
    TGtkPrintDialogAnswer answer;
    print();
    return answer.Printed() == 1 && wxFileExists(pdfPath);
}
