// Lookup by name, option groups, list operations with record tags, selection notifications.
#include <gtest/gtest.h>

#include "testwindow.h"

namespace ts {
namespace {

using test::Drain;
using test::Recorder;

// Record attached to a row through SetTag. id tells rows apart, and weak pointers to it show when
// it is freed.
struct TaggedRecord {
    explicit TaggedRecord(int i) : id(i) {}
    int id;
};

// Builds markup into pm and makes it the root. The notifier is added only after attaching, so
// anything reported during the build is not recorded.
CControlUI* Build(CPaintManagerUI& pm, const char* markup, Recorder* rec = nullptr) {
    CDialogBuilder b;
    CControlUI* root = b.Create(markup, "", nullptr, &pm);
    pm.AttachDialog(root);
    if (rec != nullptr) pm.AddNotifier(rec);
    return root;
}

// FindControl returns the first match in tree order. Lookups follow removals and renames.
TEST(FindControl, FirstInTreeOrderAndFollowsRemovals) {
    CPaintManagerUI pm;
    Build(pm, R"(<VerticalLayout name="root">
        <HorizontalLayout name="r1"><Label name="cell" text="one"/></HorizontalLayout>
        <HorizontalLayout name="r2"><Label name="cell" text="two"/><Label name="only"/></HorizontalLayout>
      </VerticalLayout>)");
    ASSERT_NE(pm.FindControl("cell"), nullptr);
    // Both rows hold a "cell". The one under r1 comes first, so its text is "one".
    EXPECT_EQ(pm.FindControl("cell")->GetText(), "one");
    EXPECT_EQ(pm.FindControl("nothing"), nullptr);
    auto* r2 = static_cast<CContainerUI*>(pm.FindControl("r2"));
    EXPECT_EQ(r2->FindSubControl("cell")->GetText(), "two");
    // Searching within r2, either through the container or through pm, finds r2's own "cell".
    EXPECT_EQ(pm.FindSubControlByName(r2, "cell")->GetText(), "two");
    EXPECT_EQ(pm.FindControls("cell").size(), 2u);

    auto* root = static_cast<CContainerUI*>(pm.GetRoot());
    // Removing r1 also takes its "cell" out of lookup, so "two" becomes the first match.
    ASSERT_TRUE(root->RemoveAt(0));
    EXPECT_EQ(pm.FindControl("cell")->GetText(), "two");
    EXPECT_EQ(pm.FindControl("r1"), nullptr);
    // Renaming updates lookup: the old name finds nothing and the new one finds the control.
    pm.FindControl("only")->SetName("renamed");
    EXPECT_EQ(pm.FindControl("only"), nullptr);
    EXPECT_NE(pm.FindControl("renamed"), nullptr);
    // Drain pending work so removed controls are freed while pm still exists.
    Drain();
}

// Only one option in a group stays selected, and only the option that becomes selected reports
// "selectchanged".
TEST(OptionGroup, OneSelectedAndOnlyTheNewOneNotifies) {
    CPaintManagerUI pm;
    Recorder rec;
    Build(pm, R"(<HorizontalLayout>
        <Option name="o1" group="g" selected="true"/><Option name="o2" group="g"/><Option name="o3" group="g"/>
        <Option name="free"/>
      </HorizontalLayout>)",
          &rec);
    auto opt = [&](const char* n) { return static_cast<COptionUI*>(pm.FindControl(n)); };
    EXPECT_TRUE(opt("o1")->IsSelected());

    // Activate reports "click" and then "selectchanged" from the option that was newly selected,
    // and it deselects o1.
    opt("o2")->Activate();  // what a click does
    EXPECT_FALSE(opt("o1")->IsSelected());
    EXPECT_TRUE(opt("o2")->IsSelected());
    EXPECT_EQ(rec.types, (std::vector<std::string>{"click:o2", "selectchanged:o2"}));

    rec.types.clear();
    opt("o2")->Activate();  // already selected: stays, no change to report
    // The false argument selects without reporting. o2 is still deselected.
    opt("o3")->Selected(true, false);
    EXPECT_TRUE(opt("o3")->IsSelected());
    EXPECT_FALSE(opt("o2")->IsSelected());
    EXPECT_EQ(rec.types, (std::vector<std::string>{"click:o2"}));

    rec.types.clear();
    // "free" has no group. Each of the two Activates reports click and selectchanged, and the
    // silent Selected(true, false) leaves it selected.
    opt("free")->Activate();
    opt("free")->Activate();
    opt("free")->Selected(true, false);
    EXPECT_TRUE(opt("free")->IsSelected());
    EXPECT_EQ(rec.types, (std::vector<std::string>{"click:free", "selectchanged:free", "click:free",
                                                   "selectchanged:free"}));

    // An option built selected and added later takes the group's selection over, silently.
    rec.types.clear();
    auto* late = new COptionUI;
    late->SetName("late");
    late->SetGroup("g");
    // Selected before it has a manager. Adding it to the tree makes it take the group's selection
    // from o3, with no report.
    late->Selected(true);
    static_cast<CContainerUI*>(pm.GetRoot())->Add(late);
    EXPECT_TRUE(late->IsSelected());
    EXPECT_FALSE(opt("o3")->IsSelected());
    EXPECT_TRUE(rec.types.empty());
    EXPECT_EQ(pm.GetOptionGroup("g").size(), 4u);
}

// Tags hold either a number or a shared record. A record lives as long as some control still holds
// it, and a removed row frees it only once pending work is drained.
TEST(ListOperations, RowsCarryRecordsThatLiveAsLongAsTheirRows) {
    CPaintManagerUI pm;
    Recorder rec;
    Build(pm, R"(<List name="list"/>)", &rec);
    auto* list = static_cast<CListUI*>(pm.FindControl("list"));
    std::vector<std::weak_ptr<TaggedRecord>> records;
    for (int i = 0; i < 4; ++i) {
        auto* row = new CListLabelElementUI;
        row->SetText("row " + std::to_string(i));
        auto record = std::make_shared<TaggedRecord>(i);
        row->SetTag(record);
        records.push_back(record);
        ASSERT_TRUE(list->Add(row));
    }
    auto* first = new CListLabelElementUI;
    first->SetTag(std::make_shared<TaggedRecord>(-1));
    // Inserting at 0 shifts the earlier rows down one, so index 3 now holds the record with id 2.
    ASSERT_TRUE(list->AddAt(first, 0));
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_EQ(list->GetItemAt(0)->GetTag<TaggedRecord>()->id, -1);
    EXPECT_EQ(list->GetItemAt(3)->GetTag<TaggedRecord>()->id, 2);
    // Asking for a record of another type gives nullptr, and the numeric tag reads 0 while a
    // record is stored.
    EXPECT_EQ(list->GetItemAt(3)->GetTag<std::string>(), nullptr);  // another type: nothing
    EXPECT_EQ(list->GetItemAt(3)->GetTag(), 0u);
    // Indexes outside 0..count-1 give nullptr.
    EXPECT_EQ(list->GetItemAt(5), nullptr);
    EXPECT_EQ(list->GetItemAt(-1), nullptr);

    // Numbers and records share the slot.
    list->GetItemAt(0)->SetTag(static_cast<UINT_PTR>(77));
    EXPECT_EQ(list->GetItemAt(0)->GetTag(), 77u);
    EXPECT_EQ(list->GetItemAt(0)->GetTag<TaggedRecord>(), nullptr);

    // Selection reports new and old index; it follows the rows when rows move.
    ASSERT_TRUE(list->SelectItem(2));
    ASSERT_TRUE(list->SelectItem(3));
    ASSERT_EQ(rec.msgs.size(), 2u);
    EXPECT_EQ(rec.msgs[1].sType, "itemselect");
    EXPECT_EQ(rec.msgs[1].pSender, list);
    EXPECT_EQ(rec.msgs[1].wParam, 3u);
    EXPECT_EQ(rec.msgs[1].lParam, 2);
    // Removing index 1 moves the selected row from index 3 to index 2, and the selection moves
    // with it.
    ASSERT_TRUE(list->RemoveAt(1));  // row 0's record
    EXPECT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_TRUE(
        static_cast<IListItemUI*>(list->GetItemAt(2)->GetInterface("ListItem"))->IsSelected());
    Drain();
    // The removed row's record is freed only after the drain.
    EXPECT_TRUE(records[0].expired());
    EXPECT_FALSE(records[1].expired());

    // A record shared by two controls lives until both are gone.
    auto shared = list->GetItemAt(1)->GetTag<TaggedRecord>();
    auto* other = new CLabelUI;
    other->SetTag(shared);
    std::weak_ptr<TaggedRecord> watch = shared;
    shared.reset();
    list->RemoveAll();
    EXPECT_EQ(list->GetCount(), 0);
    // An emptied list has no selection, so GetCurSel is -1.
    EXPECT_EQ(list->GetCurSel(), -1);
    Drain();
    EXPECT_TRUE(records[2].expired());
    EXPECT_TRUE(records[3].expired());
    EXPECT_FALSE(watch.expired());
    delete other;
    EXPECT_TRUE(watch.expired());
}

// A ListLabelElement marked selected="true" becomes the combo's selection and supplies its text.
TEST(Combo, RowsWithUserDataAndSelection) {
    CPaintManagerUI pm;
    Recorder rec;
    Build(pm, R"(<Combo name="cbo">
        <ListLabelElement text="单选题" userdata="1"/><ListLabelElement text="多选题" userdata="2" selected="true"/>
      </Combo>)",
          &rec);
    auto* combo = static_cast<CComboUI*>(pm.FindControl("cbo"));
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetText(), "多选题");
    auto* extra = new CListLabelElementUI;
    extra->SetText("判断题");
    extra->SetUserData("3");
    combo->Add(extra);
    // The notifier was added after the build, so this selection is the only one recorded.
    ASSERT_TRUE(combo->SelectItem(2));
    EXPECT_EQ(combo->GetItemAt(combo->GetCurSel())->GetUserData(), "3");
    ASSERT_EQ(rec.msgs.size(), 1u);
    EXPECT_EQ(rec.msgs[0].sType, "itemselect");
    EXPECT_EQ(rec.msgs[0].wParam, 2u);
    // With three items, index 3 is out of range and is refused.
    EXPECT_FALSE(combo->SelectItem(3));
}

// Values set from markup, through setters and through SetAttribute read back the same.
TEST(Controls, PropertiesRoundTrip) {
    CPaintManagerUI pm;
    Build(pm, R"(<VerticalLayout>
        <Button name="btn" normalimage="file='a.png' dest='0,0,18,18'" hottextcolor="#FF333333"/>
        <Progress name="prg" min="0" max="200" value="50"/>
        <Slider name="sld" value="40"/>
        <Edit name="edt" maxchar="4"/>
      </VerticalLayout>)");
    auto* btn = static_cast<CButtonUI*>(pm.FindControl("btn"));
    EXPECT_EQ(btn->GetNormalImage(), "file='a.png' dest='0,0,18,18'");
    EXPECT_EQ(btn->GetHotTextColor(), 0xFF333333u);
    btn->SetPadding(RECT{0, 20, 0, 20});
    btn->SetFixedWidth(51);
    btn->SetFixedHeight(18);
    // SetAttribute takes the same attribute text as the markup.
    btn->SetAttribute("textpadding", "23,2,0,2");
    EXPECT_EQ(btn->GetPadding().top, 20);
    EXPECT_EQ(btn->GetFixedWidth(), 51);
    EXPECT_EQ(btn->GetTextPadding().left, 23);
    EXPECT_EQ(btn->GetTextPadding().bottom, 2);

    auto* prg = static_cast<CProgressUI*>(pm.FindControl("prg"));
    EXPECT_EQ(prg->GetValue(), 50);
    prg->SetValue(500);
    // SetValue(500) is clamped to max 200. Lowering max to 100 then pulls the value down to 100.
    EXPECT_EQ(prg->GetValue(), 200);  // clamped to the range
    prg->SetMaxValue(100);
    EXPECT_EQ(prg->GetValue(), 100);

    auto* edt = static_cast<CEditUI*>(pm.FindControl("edt"));
    edt->SetText("五个汉字啊");
    // maxchar counts characters, not bytes, so 4 of the 5 Chinese characters are kept.
    EXPECT_EQ(edt->GetText(), "五个汉字");  // at most maxchar characters
}

// Text is measured with the given font. Color markup such as {c ...}{/c} adds no width, and empty
// text has width 0.
TEST(RenderEngine, MeasuresWithTheFontAndWithoutMarkup) {
    CPaintManagerUI pm;
    pm.AddFont(1, TFontInfoUI{"", 12, false, false, false});
    pm.AddFont(2, TFontInfoUI{"", 24, true, false, false});
    SIZE small = CRenderEngine::GetTextSize(&pm, "欢迎您，张三", 1, DT_SINGLELINE);
    SIZE large = CRenderEngine::GetTextSize(&pm, "欢迎您，张三", 2, DT_SINGLELINE);
    SIZE marked = CRenderEngine::GetTextSize(&pm, "欢迎您，{c #F12C1D}张三{/c}", 1, DT_SINGLELINE);
    EXPECT_GT(small.cx, 0);
    EXPECT_GT(large.cx, small.cx * 3 / 2);
    EXPECT_GT(large.cy, small.cy);
    EXPECT_EQ(marked.cx, small.cx);
    EXPECT_EQ(CRenderEngine::GetTextSize(&pm, "", 1, DT_SINGLELINE).cx, 0);
}

}  // namespace
}  // namespace ts

namespace ts {
namespace {

TEST(Lifetime, SubtreeBuiltForAWindowOutlivesItsManagerSafely) {
    CControlUI* orphan = nullptr;
    {
        CPaintManagerUI pm;
        Build(pm, R"(<VerticalLayout name="root"/>)");
        CDialogBuilder b;
        // Built with pm but never added under its root. The option is still registered with pm, so
        // FindControl finds it.
        orphan = b.Create(
            R"(<HorizontalLayout name="row"><Option name="o" group="g"/></HorizontalLayout>)", "",
            nullptr, &pm);
        ASSERT_NE(orphan, nullptr);
        EXPECT_EQ(orphan->GetManager(), &pm);
        EXPECT_EQ(pm.FindControl("o"), static_cast<CContainerUI*>(orphan)->GetItemAt(0));
    }
    // Destroying pm clears the manager of controls it did not own.
    EXPECT_EQ(orphan->GetManager(), nullptr);
    delete orphan;  // must not reach the manager that is gone
}

}  // namespace
}  // namespace ts
