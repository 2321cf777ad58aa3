// Building control trees from layout markup.
#include <gtest/gtest.h>

#include <strings.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "testwindow.h"
#include "toolkit/uiwait.h"

namespace ts {
namespace {

// Test callback that records each class name the builder asks it for. It makes a horizontal layout
// carrying user data only for "MyRow" and returns nullptr for every other name, which the tests
// below show makes the builder drop that element.
class CallbackLog : public IDialogBuilderCallback {
  public:
    CControlUI* CreateControl(const std::string& cls) override {
        asked.push_back(cls);
        // strcasecmp makes "myrow", "MYROW" and "MyRow" all match.
        if (strcasecmp(cls.c_str(), "MyRow") == 0) {
            auto* row = new CHorizontalLayoutUI;
            row->SetUserData("made by callback");
            return row;
        }
        return nullptr;
    }
    std::vector<std::string> asked;
};

// Window markup that exercises window attributes, a numbered font, a per-class default, a named
// style and a three-level control tree, all read back by the next test.
const char* kWindow = R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="300,200" caption="0,0,0,30" shadow="6">
  <Font id="1" size="15" bold="true"/>
  <Default name="label" value="textcolor=&quot;#FF112233&quot;"/>
  <Style name="big" value="font=&quot;1&quot; height=&quot;40&quot;"/>
  <VerticalLayout name="root" inset="4,4,4,4">
    <HorizontalLayout name="row" height="30" childpadding="6">
      <Label name="a" text="甲" style="big" height="24"/>
      <Button name="b" text="乙"/>
    </HorizontalLayout>
    <TabLayout name="tab" selectedid="1">
      <Control name="p0"/>
      <Control name="p1"/>
    </TabLayout>
  </VerticalLayout>
</Window>)";

// The string given to Create is the markup itself. The builder applies the window attributes to
// the paint manager and returns the first control, the VerticalLayout, as root.
TEST(DialogBuilder, BuildsNestedTreeWithWindowAttributesFontsDefaultsAndStyles) {
    CPaintManagerUI pm;
    CDialogBuilder builder;
    CControlUI* root = builder.Create(kWindow, "", nullptr, &pm);
    ASSERT_NE(root, nullptr) << builder.GetLastErrorMessage();
    // Attach first: the name lookups below go through the paint manager, so they only see the tree
    // once it is its root.
    pm.AttachDialog(root);
    EXPECT_EQ(root->GetClass(), "VerticalLayoutUI");
    // size="300,200" gives cx 300, caption="0,0,0,30" gives a bottom of 30, and shadow="6" gives a
    // shadow size of 6.
    EXPECT_EQ(pm.GetInitSize().cx, 300);
    EXPECT_EQ(pm.GetCaptionRect().bottom, 30);
    EXPECT_EQ(pm.GetShadowSize(), 6);
    EXPECT_TRUE(pm.GetFontInfo(1).bBold);
    EXPECT_EQ(pm.GetFontInfo(1).iSize, 15);

    auto* a = static_cast<CLabelUI*>(pm.FindControl("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetParent()->GetName(), "row");
    EXPECT_EQ(a->GetParent()->GetParent(), root);
    EXPECT_EQ(a->GetTextColor(), 0xFF112233u);  // <Default> for the class, any case
    EXPECT_EQ(a->GetFont(), 1);                 // from the style
    EXPECT_EQ(a->GetFixedHeight(), 24);         // the element's own value beats the style
    EXPECT_EQ(static_cast<CContainerUI*>(pm.FindControl("row"))->GetChildPadding(), 6);
    EXPECT_NE(pm.FindControl("b")->GetInterface("Button"), nullptr);

    auto* tab = static_cast<CTabLayoutUI*>(pm.FindControl("tab"));
    ASSERT_NE(tab, nullptr);
    // selectedid="1" selects the second page, so p1 is visible and p0 is hidden.
    EXPECT_EQ(tab->GetCurSel(), 1);
    EXPECT_FALSE(pm.FindControl("p0")->IsVisible());
    EXPECT_TRUE(pm.FindControl("p1")->IsVisible());
}

// Built-in class names match in any letter case and never reach the callback. Only names the
// builder does not know are offered to it.
TEST(DialogBuilder, ClassNamesIgnoreCaseAndUnknownOnesGoToTheCallback) {
    CPaintManagerUI pm;
    CallbackLog cb;
    CDialogBuilder builder;
    // The callback is passed as the third argument. "NoSuchThing" gets nullptr from it, so it and
    // its child "lost" are dropped while the sibling "after" is still built.
    CControlUI* root = builder.Create(R"(<verticallayout name="v">
        <BUTTON name="b"/>
        <myrow name="custom"><label name="inside"/></myrow>
        <NoSuchThing name="gone"><Button name="lost"/></NoSuchThing>
        <Label name="after"/>
      </verticallayout>)",
                                      "", &cb, &pm);
    ASSERT_NE(root, nullptr);
    pm.AttachDialog(root);
    EXPECT_EQ(root->GetClass(), "VerticalLayoutUI");
    EXPECT_EQ(pm.FindControl("b")->GetClass(), "ButtonUI");
    ASSERT_NE(pm.FindControl("custom"), nullptr);
    EXPECT_EQ(pm.FindControl("custom")->GetUserData(), "made by callback");
    EXPECT_EQ(pm.FindControl("inside")->GetParent(), pm.FindControl("custom"));
    // The unknown element and its subtree are left out; its siblings are not.
    EXPECT_EQ(pm.FindControl("gone"), nullptr);
    EXPECT_EQ(pm.FindControl("lost"), nullptr);
    EXPECT_NE(pm.FindControl("after"), nullptr);
    // Exactly two names were asked for. The Button inside NoSuchThing was never offered, because
    // the dropped element's children are not visited.
    EXPECT_EQ(cb.asked, (std::vector<std::string>{"myrow", "NoSuchThing"}));
}

// Failures give a nullptr root. GetMarkup tells a markup that failed to load apart from one that
// loaded but holds no control.
TEST(DialogBuilder, ReportsInvalidMarkupAndMissingFiles) {
    CPaintManagerUI pm;
    CDialogBuilder broken;
    // The unclosed VerticalLayout makes the parse fail, and the error message names the line.
    EXPECT_EQ(broken.Create("<Window>\n<VerticalLayout>\n</Window>", "", nullptr, &pm), nullptr);
    EXPECT_FALSE(broken.GetMarkup()->IsValid());
    EXPECT_NE(broken.GetLastErrorMessage().find("line"), std::string::npos)
        << broken.GetLastErrorMessage();
    // Building again from a builder whose markup is invalid gives nothing.
    EXPECT_EQ(broken.Create(nullptr, &pm, nullptr), nullptr);

    CDialogBuilder missing;
    // A file that cannot be found reports "not found" and leaves the markup invalid.
    EXPECT_EQ(missing.Create(".\\nowhere\\nothing.xml", "", nullptr, &pm), nullptr);
    EXPECT_FALSE(missing.GetMarkup()->IsValid());
    EXPECT_NE(missing.GetLastErrorMessage().find("not found"), std::string::npos);

    CDialogBuilder empty;
    // Well-formed markup with only a Window element still returns nullptr, because there is no
    // control to return.
    EXPECT_EQ(empty.Create("<Window></Window>", "", nullptr, &pm), nullptr);
    EXPECT_TRUE(empty.GetMarkup()->IsValid());  // well-formed, just no control in it
}

// A builder loads its markup once and can build it again without a source. Include elements pull
// other files in, and a parent argument adds each built root to that container.
TEST(DialogBuilder, ReusesLoadedMarkupFromFilesIncludesAndParents) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ASSERT_TRUE inside the lambda only returns from the lambda, not from the test.
    auto write = [&](const char* name, const char* text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("row.xml",
          R"(<ListContainerElement name="row"><Label name="cell"/></ListContainerElement>)");
    write("page.xml",
          R"(<VerticalLayout name="page"><Include source="row.xml" count="2"/></VerticalLayout>)");
    CPaintManagerUI pm;
    // The relative names "row.xml" and "page.xml" are looked up in the skin folder, here the
    // temporary directory.
    pm.SetSkinFolder(dir.path().toStdString());
    auto* list = new CListUI;
    list->SetName("list");
    pm.AttachDialog(list);

    CDialogBuilder rows;
    // The fifth argument is the parent, so the built row is added to the list as well as returned.
    CControlUI* first = rows.Create("row.xml", "", nullptr, &pm, list);
    ASSERT_NE(first, nullptr) << rows.GetLastErrorMessage();
    // With no markup argument the builder reuses what it already loaded. Each call gives a new,
    // distinct row that is also added to the list.
    CControlUI* second = rows.Create(nullptr, &pm, list);
    CControlUI* third = rows.Create(nullptr, &pm, list);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(first, second);
    // Three rows, in call order: first at index 0, second at 1, third at 2.
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetItemAt(2), third);
    EXPECT_NE(static_cast<CContainerUI*>(second)->FindSubControl("cell"), nullptr);
    // Each row has its own "cell" control, not one shared control.
    EXPECT_NE(static_cast<CContainerUI*>(second)->FindSubControl("cell"),
              static_cast<CContainerUI*>(third)->FindSubControl("cell"));

    CDialogBuilder page;
    auto* built = static_cast<CContainerUI*>(page.Create("page.xml", "", nullptr, &pm));
    ASSERT_NE(built, nullptr) << page.GetLastErrorMessage();
    // Two items, both copies of row.xml, from count="2".
    EXPECT_EQ(built->GetCount(), 2);
    EXPECT_EQ(built->GetItemAt(1)->GetName(), "row");
    // The page was built with no parent and never attached, so the test owns it and must delete
    // it.
    delete built;
}

// Everything a handler, a screen reader or the painting can read from a control tree, one
// line per control, so a copied row can be compared with a built one as a whole.
std::string Describe(CControlUI* c, int depth = 0) {
    // Despite its name, this prints the value in decimal, which is why the expectation below uses
    // 4279312947.
    auto hex = [](DWORD v) { return std::to_string(static_cast<unsigned long>(v)); };
    auto rect = [](RECT r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    };
    // Two spaces of indent per nesting level.
    std::string out(static_cast<size_t>(depth) * 2, ' ');
    out +=
        c->GetClass() + " name=" + c->GetName() + " text=" + c->GetText() +
        " tip=" + c->GetToolTip() + " user=" + c->GetUserData() +
        " a11y=" + c->GetAccessibleName() + " tab=" + std::to_string(c->GetTabOrder()) +
        " tag=" + std::to_string(c->GetTag()) + " vis=" + std::to_string(c->IsVisible()) +
        " en=" + std::to_string(c->IsEnabled()) + " mouse=" + std::to_string(c->IsMouseEnabled()) +
        " menu=" + std::to_string(c->IsContextMenuUsed()) +
        " float=" + std::to_string(c->IsFloat()) + " fpos=" + rect(c->GetFloatPos()) +
        " bk=" + hex(c->GetBkColor()) + " bkimg=" + c->GetBkImage() +
        " border=" + hex(c->GetBorderColor()) + "/" + std::to_string(c->GetBorderSize()) + "/" +
        std::to_string(c->GetBorderRound().cx) + " pad=" + rect(c->GetPadding()) +
        " size=" + std::to_string(c->GetFixedWidth()) + "x" + std::to_string(c->GetFixedHeight()) +
        " min=" + std::to_string(c->GetMinWidth()) + "x" + std::to_string(c->GetMinHeight()) +
        " max=" + std::to_string(c->GetMaxWidth()) + "x" + std::to_string(c->GetMaxHeight());
    // GetInterface returns non-null only for controls that implement that interface, so each block
    // adds its fields only where they apply.
    if (auto* l = static_cast<CLabelUI*>(c->GetInterface("Label")))
        out += " color=" + hex(l->GetTextColor()) + " font=" + std::to_string(l->GetFont()) +
               " style=" + std::to_string(l->GetTextStyle()) + " tpad=" + rect(l->GetTextPadding());
    if (auto* b = static_cast<CButtonUI*>(c->GetInterface("Button")))
        out += " img=" + b->GetNormalImage() + "|" + b->GetHotImage() + "|" + b->GetPushedImage() +
               " hot=" + hex(b->GetHotTextColor()) + "/" + hex(b->GetHotBkColor()) +
               " pushed=" + hex(b->GetPushedTextColor()) + "/" + hex(b->GetPushedBkColor());
    if (auto* o = static_cast<COptionUI*>(c->GetInterface("Option")))
        out += " group=" + o->GetGroup() + " sel=" + std::to_string(o->IsSelected()) +
               " selcolor=" + hex(o->GetSelectedTextColor());
    if (auto* p = static_cast<CProgressUI*>(c->GetInterface("Progress")))
        out += " value=" + std::to_string(p->GetValue()) + "/" + std::to_string(p->GetMaxValue());
    // A container ends its own line and then describes its children in order. The early return
    // keeps it from adding a second newline.
    if (auto* box = static_cast<CContainerUI*>(c->GetInterface("Container"))) {
        out += " inset=" + rect(box->GetInset()) +
               " gap=" + std::to_string(box->GetChildPadding()) +
               " align=" + std::to_string(box->GetChildAlign()) + "/" +
               std::to_string(box->GetChildVAlign()) + "\n";
        for (int i = 0; i < box->GetCount(); ++i) out += Describe(box->GetItemAt(i), depth + 1);
        return out;
    }
    return out + "\n";
}

// A row layout using the window's per-class defaults and a named style, with every kind of
// control the rows of the pages hold.
const char* kRowWindow = R"(<Window size="400,300">
  <Default name="Label" value="textcolor=&quot;#FF112233&quot; font=&quot;2&quot;"/>
  <Style name="pill" value="height=&quot;28&quot; borderround=&quot;14,14&quot; hottextcolor=&quot;#FFF12C1D&quot;"/>
  <List name="list"/>
</Window>)";

// A row with one control of each kind the row pages use. The Button takes width 60 from itself and
// height 28 from the "pill" style, and the Option joins group "rows".
const char* kRow =
    R"(<ListContainerElement name="row" height="40" layout="horizontal" inset="4,0,4,0" childpadding="6" childvalign="vcenter" userdata="u">
  <Control name="icon" width="24" height="24" mouse="false" bkimage="file='a.png' dest='0,0,24,24'"/>
  <Label name="title" text="名称" tooltip="提示" endellipsis="true" padding="0,2,0,0"/>
  <HorizontalLayout width="120" bkcolor="#FFEEEEEE">
    <Button name="go" text="观看" width="60" style="pill" tag="7" normalimage="file='n.png'" hotimage="file='h.png'"/>
    <Option name="pick" group="rows" width="20" selectedtextcolor="#FF00FF00"/>
    <Progress name="bar" width="30" value="40" max="80" visible="false"/>
  </HorizontalLayout>
</ListContainerElement>)";

// The first Create from a builder builds the row from its markup. A second Create on the same
// builder copies the row, and the copy must describe exactly the same as the built row.
TEST(DialogBuilder, ARowCopiedFromItsPrototypeIsTheRowBuiltFromItsLayout) {
    test::TestWnd wnd(kRowWindow);
    ASSERT_NE(wnd.Create(nullptr, "rows", UI_WNDSTYLE_FRAME, 0), 0u);
    wnd.ShowWindow(true);
    CPaintManagerUI& pm = wnd.GetPaintManager();
    auto* list = wnd.Find<CListUI>("list");
    ASSERT_NE(list, nullptr);

    CDialogBuilder rows;
    // Both rows go into the list: built at index 0, copied at index 1.
    CControlUI* built = rows.Create(kRow, "", nullptr, &pm, list);
    CControlUI* copied = rows.Create(nullptr, &pm, list);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(copied, nullptr);
    const std::string described = Describe(built);
    // What the defaults and the style gave (read from the markup above).
    EXPECT_NE(described.find("LabelUI name=title text=名称 tip=提示"), std::string::npos);
    // 0xFF112233 is 4278190080 + 1122867 = 4279312947, and font 2 comes from the Label default.
    EXPECT_NE(described.find("color=4279312947 font=2"), std::string::npos);  // 0xFF112233
    EXPECT_NE(described.find("name=go text=观看"), std::string::npos);
    // Width 60 is the button's own value, and height 28 is the pill style's.
    EXPECT_NE(described.find("size=60x28"), std::string::npos);
    EXPECT_EQ(Describe(copied), described);
    // A separate builder's first row is built, not copied: the same again.
    CDialogBuilder other;
    // The fresh row goes into the list at index 2.
    CControlUI* fresh = other.Create(kRow, "", nullptr, &pm, list);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Describe(fresh), described);

    // The copy is a row of its own: its controls are found by name in it, attached to the
    // window, and its clicks reach the window from its own controls.
    auto* copiedRow = static_cast<CContainerUI*>(copied);
    CControlUI* go = copiedRow->FindSubControl("go");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go, static_cast<CContainerUI*>(built)->FindSubControl("go"));
    EXPECT_EQ(go->GetManager(), &pm);
    EXPECT_EQ(go->GetParent()->GetParent(), copied);
    // One Option per row (built, copied and fresh), and all of them join the same group.
    EXPECT_EQ(pm.GetOptionGroup("rows").size(), 3u);
    // Wait until the button has a widget to receive the click.
    ASSERT_TRUE(test::WaitUntil([&] { return go->HasWidget(); }));
    test::ClickControl(go);
    ASSERT_FALSE(wnd.notes.empty());
    EXPECT_EQ(wnd.notes.back().sType, "click");
    EXPECT_EQ(wnd.notes.back().pSender, go);
    // A click on a control that takes no mouse goes to its row, which selects it.
    test::ClickControl(copiedRow->FindSubControl("icon"));
    // The icon has mouse="false", so its click selects its own row. That row is the copy at index
    // 1.
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(wnd.notes.back().sType, "itemclick");
    EXPECT_EQ(wnd.notes.back().pSender, copied);
    // Close the window, then drain pending work so it is torn down before the test ends.
    wnd.Close(IDOK);
    test::Drain();
}

// A copy applies the window's per-class defaults as they stand when it is made, not as they stood
// at the first build. Markup that contains callback-made controls is built afresh on every call.
TEST(DialogBuilder, CopiesFollowTheWindowDefaultsAndCallbackRowsAreBuiltEachTime) {
    test::TestWnd wnd(kRowWindow);
    ASSERT_NE(wnd.Create(nullptr, "rows", UI_WNDSTYLE_FRAME, 0), 0u);
    CPaintManagerUI& pm = wnd.GetPaintManager();
    CDialogBuilder rows;
    // There is no parent here, so each row is owned by its unique_ptr.
    std::unique_ptr<CControlUI> first(rows.Create(kRow, "", nullptr, &pm));
    // This replaces the Label default after the first build. The new list sets only textcolor, so
    // the copy's title gets the new color and no font.
    pm.AddDefaultAttributeList("Label", R"(textcolor="#FF445566")");
    std::unique_ptr<CControlUI> second(rows.Create(nullptr, &pm));
    ASSERT_NE(second, nullptr);
    auto* title =
        static_cast<CLabelUI*>(static_cast<CContainerUI*>(second.get())->FindSubControl("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetTextColor(), 0xFF445566u);
    EXPECT_EQ(title->GetFont(), -1);  // the new defaults no longer set a font

    // Controls the callback makes may be anything: such a layout is built every time.
    CallbackLog log;
    CDialogBuilder custom;
    const char* kCustomRow = R"(<VerticalLayout><MyRow/><Label name="x"/></VerticalLayout>)";
    for (int i = 0; i < 3; ++i) {
        // The first pass loads kCustomRow. Later passes reuse it, and each one still asks the
        // callback again.
        std::unique_ptr<CControlUI> row(i == 0 ? custom.Create(kCustomRow, "", &log, &pm)
                                               : custom.Create(&log, &pm));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(static_cast<CContainerUI*>(row.get())->GetItemAt(0)->GetUserData(),
                  "made by callback");
    }
    // One request per build, three in all, which shows each row was built and not copied.
    EXPECT_EQ(log.asked.size(), 3u);
    // Free the rows while their paint manager still exists, before the window closes.
    first.reset();
    second.reset();
    wnd.Close(IDOK);
    test::Drain();
}

}  // namespace
}  // namespace ts
