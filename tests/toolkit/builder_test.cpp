// Building control trees from layout markup.
#include <gtest/gtest.h>

#include <strings.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "testwindow.h"

namespace ts {
namespace {

class CallbackLog : public IDialogBuilderCallback {
  public:
    CControlUI* CreateControl(const std::string& cls) override {
        asked.push_back(cls);
        if (strcasecmp(cls.c_str(), "MyRow") == 0) {
            auto* row = new CHorizontalLayoutUI;
            row->SetUserData("made by callback");
            return row;
        }
        return nullptr;
    }
    std::vector<std::string> asked;
};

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

TEST(DialogBuilder, BuildsNestedTreeWithWindowAttributesFontsDefaultsAndStyles) {
    CPaintManagerUI pm;
    CDialogBuilder builder;
    CControlUI* root = builder.Create(kWindow, "", nullptr, &pm);
    ASSERT_NE(root, nullptr) << builder.GetLastErrorMessage();
    pm.AttachDialog(root);
    EXPECT_EQ(root->GetClass(), "VerticalLayoutUI");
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
    EXPECT_EQ(tab->GetCurSel(), 1);
    EXPECT_FALSE(pm.FindControl("p0")->IsVisible());
    EXPECT_TRUE(pm.FindControl("p1")->IsVisible());
}

TEST(DialogBuilder, ClassNamesIgnoreCaseAndUnknownOnesGoToTheCallback) {
    CPaintManagerUI pm;
    CallbackLog cb;
    CDialogBuilder builder;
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
    EXPECT_EQ(cb.asked, (std::vector<std::string>{"myrow", "NoSuchThing"}));
}

TEST(DialogBuilder, ReportsInvalidMarkupAndMissingFiles) {
    CPaintManagerUI pm;
    CDialogBuilder broken;
    EXPECT_EQ(broken.Create("<Window>\n<VerticalLayout>\n</Window>", "", nullptr, &pm), nullptr);
    EXPECT_FALSE(broken.GetMarkup()->IsValid());
    EXPECT_NE(broken.GetLastErrorMessage().find("line"), std::string::npos)
        << broken.GetLastErrorMessage();
    // Building again from a builder whose markup is invalid gives nothing.
    EXPECT_EQ(broken.Create(nullptr, &pm, nullptr), nullptr);

    CDialogBuilder missing;
    EXPECT_EQ(missing.Create(".\\nowhere\\nothing.xml", "", nullptr, &pm), nullptr);
    EXPECT_FALSE(missing.GetMarkup()->IsValid());
    EXPECT_NE(missing.GetLastErrorMessage().find("not found"), std::string::npos);

    CDialogBuilder empty;
    EXPECT_EQ(empty.Create("<Window></Window>", "", nullptr, &pm), nullptr);
    EXPECT_TRUE(empty.GetMarkup()->IsValid());  // well-formed, just no control in it
}

TEST(DialogBuilder, ReusesLoadedMarkupFromFilesIncludesAndParents) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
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
    pm.SetSkinFolder(dir.path().toStdString());
    auto* list = new CListUI;
    list->SetName("list");
    pm.AttachDialog(list);

    CDialogBuilder rows;
    CControlUI* first = rows.Create("row.xml", "", nullptr, &pm, list);
    ASSERT_NE(first, nullptr) << rows.GetLastErrorMessage();
    CControlUI* second = rows.Create(nullptr, &pm, list);
    CControlUI* third = rows.Create(nullptr, &pm, list);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetItemAt(2), third);
    EXPECT_NE(static_cast<CContainerUI*>(second)->FindSubControl("cell"), nullptr);
    EXPECT_NE(static_cast<CContainerUI*>(second)->FindSubControl("cell"),
              static_cast<CContainerUI*>(third)->FindSubControl("cell"));

    CDialogBuilder page;
    auto* built = static_cast<CContainerUI*>(page.Create("page.xml", "", nullptr, &pm));
    ASSERT_NE(built, nullptr) << page.GetLastErrorMessage();
    EXPECT_EQ(built->GetCount(), 2);
    EXPECT_EQ(built->GetItemAt(1)->GetName(), "row");
    delete built;
}

}  // namespace
}  // namespace ts
