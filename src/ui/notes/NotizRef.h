#pragma once
// Which note a dialog works on, kept by the note's identity instead of its index: notes may be
// added (from the main window while the notes dialogs are open) and indices then shift, but
// the note objects the notes own stay where they are. The copy guards against another note
// having been allocated where a deleted one was.

#include "logfile/Notizen.h"

class TNotizRef
{
public:
    TNotizRef() = default;
    // The note at that index; an index out of range gives a reference to no note.
    TNotizRef(const TNotizen& notizen, int index)
    {
        if (index >= 0 && static_cast<unsigned>(index) < notizen.GetAnzNotizen()) {
            m_pNotiz = &notizen.GetNotiz(static_cast<unsigned>(index));
            m_Kopie = *m_pNotiz;
        }
    }

    bool IsSet() const { return m_pNotiz != nullptr; }

    // The note's index now; -1 when it is gone or the reference names none.
    int Find(const TNotizen& notizen) const
    {
        if (!m_pNotiz)
            return -1;
        for (unsigned i = 0; i < notizen.GetAnzNotizen(); ++i) {
            const TNotiz& n = notizen.GetNotiz(i);
            if (&n == m_pNotiz)
                return Gleich(n, m_Kopie) ? static_cast<int>(i) : -1;
        }
        return -1;
    }

private:
    static bool Gleich(const TNotiz& a, const TNotiz& b)
    {
        return a.m_Zeitp == b.m_Zeitp && a.m_Kategorie == b.m_Kategorie && a.m_CanKnoten == b.m_CanKnoten &&
               a.m_Autor == b.m_Autor && a.m_Text == b.m_Text;
    }

    const TNotiz* m_pNotiz = nullptr;
    TNotiz m_Kopie;
};
