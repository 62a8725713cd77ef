/*
 * Tests TIndexItemContainer, which keeps keys numbered in the order the caller appended strings,
 * while positions are where the control shows them. The two orders differ once the control sorts.
 * The fixture offers an unsorted multi-select list box, a sorted list box and a choice, all
 * children of one frame. Keys reads the key at each position in control order, and Strings turns a
 * literal list into a wxArrayString. Each view is built over one control and used only within its
 * test.
 */
#include "app/IndexItemContainer.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <vector>

namespace {

class IndexItemContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "test");
        m_pList =
            new wxListBox(m_pFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_MULTIPLE);
        m_pSorted =
            new wxListBox(m_pFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SORT);
        m_pChoice = new wxChoice(m_pFrame, wxID_ANY);
    }
    // Destroying the frame also destroys the three controls it parents.
    void TearDown() override { m_pFrame->Destroy(); }

    // Keys of all items in control order.
    static std::vector<int> Keys(const TIndexItemContainer& view, wxItemContainer* ctrl)
    {
        std::vector<int> keys;
        for (unsigned i = 0; i < ctrl->GetCount(); ++i)
            keys.push_back(view.GetKey(static_cast<int>(i)));
        return keys;
    }
    static wxArrayString Strings(std::initializer_list<const char*> texts)
    {
        wxArrayString a;
        for (const char* t : texts)
            a.Add(t);
        return a;
    }

    wxFrame* m_pFrame = nullptr;
    wxListBox* m_pList = nullptr;
    wxListBox* m_pSorted = nullptr;
    wxChoice* m_pChoice = nullptr;
};

TEST_F(IndexItemContainerTest, AppendKeysContinueFromItemCount)
{
    // Both controls are seen only through wxItemContainer, and the same keys are expected of each.
    for (wxItemContainer* ctrl :
         {static_cast<wxItemContainer*>(m_pList), static_cast<wxItemContainer*>(m_pChoice)}) {
        TIndexItemContainer view(ctrl);
        // On an unsorted control the key returned equals the position, so keys run 0 to 4 after
        // five appends.
        EXPECT_EQ(view.Append("x"), 0);
        EXPECT_EQ(view.Append("y"), 1);
        view.Append(Strings({"a", "b", "c"}));
        EXPECT_EQ(Keys(view, ctrl), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(ctrl->GetString(4), "c");

        // An empty array adds nothing and leaves the count at 5.
        view.Append(wxArrayString());
        EXPECT_EQ(ctrl->GetCount(), 5u);

        // Clear empties the control, and the numbering starts again at 0.
        view.Clear();
        EXPECT_EQ(ctrl->GetCount(), 0u);
        view.Append(Strings({"p", "q"}));
        EXPECT_EQ(Keys(view, ctrl), (std::vector<int>{0, 1}));
    }
}

TEST_F(IndexItemContainerTest, SortedControlKeepsKeysOfArrayOrder)
{
    TIndexItemContainer view(m_pSorted);
    // Append returns the position: "a" sorts before "b", so both land at position 0, while key 0
    // ("b") now sits at position 1 and key 1 ("a") at position 0.
    EXPECT_EQ(view.Append("b"), 0);
    EXPECT_EQ(view.Append("a"), 0);
    EXPECT_EQ(view.Position(0), 1);
    EXPECT_EQ(view.Position(1), 0);

    view.Append(Strings({"d", "c"})); // keys 2 and 3
    EXPECT_EQ(m_pSorted->GetString(2), "c");
    // The control shows a, b, c, d, so the keys by position are 1, 0, 3, 2.
    EXPECT_EQ(Keys(view, m_pSorted), (std::vector<int>{1, 0, 3, 2}));

    // Removing entry 0 ("b") of the caller's array shifts a, d, c down by one.
    EXPECT_EQ(view.Delete(0), 1);
    EXPECT_EQ(Keys(view, m_pSorted), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(m_pSorted->GetString(view.Position(0)), "a");
    EXPECT_EQ(m_pSorted->GetString(view.Position(1)), "d");
    EXPECT_EQ(m_pSorted->GetString(view.Position(2)), "c");
}

TEST_F(IndexItemContainerTest, DeleteRenumbersGreaterKeys)
{
    TIndexItemContainer view(m_pList);
    view.Append(Strings({"a", "b", "c"}));
    // Deleting key 1 removes "b" at position 1, and "c" moves from key 2 to key 1, which makes 2
    // the next free key again.
    EXPECT_EQ(view.Delete(1), 1);
    EXPECT_EQ(Keys(view, m_pList), (std::vector<int>{0, 1}));
    EXPECT_EQ(m_pList->GetString(1), "c");
    // The next append takes the next free key again.
    EXPECT_EQ(view.Append("d"), 2);
    EXPECT_EQ(view.GetKey(2), 2);
}

// Unknown keys and positions raise a wx assert and return -1. The control keeps its keys 0 and 1.
TEST_F(IndexItemContainerTest, UnknownKeysAndPositionsAssertHarmlessly)
{
    TIndexItemContainer view(m_pList);
    int pos = 0;
    EXPECT_WX_ASSERT(pos = view.Position(0)); // empty control
    EXPECT_EQ(pos, -1);

    view.Append(Strings({"a", "b"}));
    EXPECT_WX_ASSERT(pos = view.Position(7));
    EXPECT_EQ(pos, -1);
    EXPECT_WX_ASSERT(pos = view.Delete(7));
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(Keys(view, m_pList), (std::vector<int>{0, 1}));
    int key = 0;
    EXPECT_WX_ASSERT(key = view.GetKey(2));
    EXPECT_EQ(key, -1);
    EXPECT_WX_ASSERT(key = view.GetKey(-1));
    EXPECT_EQ(key, -1);
}

TEST_F(IndexItemContainerTest, PositionsAndKeysOfSelections)
{
    TIndexItemContainer view(m_pSorted);
    view.Append(Strings({"c", "a", "b"})); // positions: a=0 (key 1), b=1 (key 2), c=2 (key 0)

    wxArrayInt positions;
    positions.Add(99); // emptied first
    // GetPositions empties its output first (the 99 goes), skips key 5, which has no item, and
    // returns how many it found. Key 0 is "c" at position 2, and key 2 is "b" at position 1.
    EXPECT_EQ(view.GetPositions({0, 5, 2}, positions), 2);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], 2);
    EXPECT_EQ(positions[1], 1);

    std::vector<int> keys{42};
    // GetKeys maps back and replaces the 42: position 2 gives key 0, and position 1 gives key 2.
    EXPECT_EQ(view.GetKeys(positions, keys), 2);
    EXPECT_EQ(keys, (std::vector<int>{0, 2}));

    // An empty key list gives 0 and an empty output.
    EXPECT_EQ(view.GetPositions({}, positions), 0);
    EXPECT_TRUE(positions.empty());
}

} // namespace
