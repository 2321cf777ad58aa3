// Screen readers and the keyboard: what each control class reports to the accessibility
// layer, the Tab order of a window, keys that click as the mouse does, the focus ring, and
// the pacing of announced text changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "testwindow.h"
#include "toolkit/accessibility.h"
#include "toolkit/announcelimiter.h"
#include "toolkit/keyboardfocus.h"

namespace ts {
namespace {

using test::TestWnd;

// What a reader takes for the control: an edit or combo is read through its inner input.
QAccessibleInterface* Iface(CControlUI* c) {
    // When a widget has a focus proxy, that proxy is the one holding the keyboard. Tests therefore
    // read the role, name and value a screen reader meets when it lands on the control.
    QWidget* w = c->GetWidget();
    return QAccessible::queryAccessibleInterface(w->focusProxy() != nullptr ? w->focusProxy() : w);
}

// A window shown and active, so that key presses reach its focus.
void ShowActive(TestWnd& wnd) {
    // Activation is requested through the widget and through QApplication, then awaited, because
    // key clicks go to the active window's focus widget. Drain then runs whatever activation
    // queued.
    wnd.ShowWindow(true);
    QWidget* host = wnd.GetWidget();
    host->activateWindow();
    QApplication::setActiveWindow(host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(host));
    test::Drain();
}

void Key(TestWnd& wnd, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Keys go to the application's focus widget when there is one, taking the path a real key
    // press takes; otherwise they go to the window itself.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : wnd.GetWidget(), key, mods);
    test::Drain();
}

std::string FocusName(TestWnd& wnd) {
    // This is the toolkit's own focus, named as in the skin; an empty name means no control has
    // it.
    CControlUI* f = wnd.GetPaintManager().GetFocus();
    return f != nullptr ? f->GetName() : "";
}

// One control of each class the accessibility layer tells apart. Their names come from text,
// tooltip, accessiblename or prompt text. The skin also has a disabled button, a password edit, a
// combo with a tooltip and a list row with one hidden label.
const char* kEveryKind = R"(<Window size="640,420">
  <VerticalLayout name="root">
    <HorizontalLayout height="30">
      <Button name="btnText" text="{c #F12C1D}登录{/c}" tooltip="用账号登录"/>
      <Button name="btnTip" tooltip="关闭"/>
      <Button name="btnNamed" accessiblename="返回"/>
      <Button name="btnOff" text="停用" enabled="false"/>
      <Option name="optA" text="首页" group="nav" selected="true"/>
      <Option name="optB" text="课程" group="nav"/>
      <CheckBox name="chk" text="记住密码"/>
    </HorizontalLayout>
    <HorizontalLayout height="30">
      <Edit name="edtUser" prompttext="账号"/>
      <Edit name="edtPwd" password="true" tooltip="密码"/>
      <Label name="lbl" text="标题"/>
      <Control name="pic" accessiblename="图片.png"/>
      <Combo name="cmb" tooltip="类别"><ListLabelElement text="第一"/><ListLabelElement text="第二" selected="true"/></Combo>
    </HorizontalLayout>
    <HorizontalLayout height="30">
      <Slider name="sld" min="0" max="200" value="30"/>
      <Progress name="prg" min="0" max="100" value="40" tooltip="下载进度"/>
      <TabLayout name="tabs"><Label text="页"/></TabLayout>
    </HorizontalLayout>
    <List name="lst">
      <ListContainerElement name="row" height="30" layout="horizontal">
        <Label name="rowName" text="高等数学"/><Label name="rowTeacher" text="张老师"/><Label name="rowHidden" text="隐藏" visible="false"/>
      </ListContainerElement>
    </List>
  </VerticalLayout></Window>)";

// Each case is read through Iface and checked for role, Name and Value. As the cases show, a
// visible text (with its colour markup removed) comes before a tooltip, and the prompt text names
// the plain edit. The password edit's value is masked, and a combo's name is its selected item.
TEST(Accessibility, EveryControlClassReportsRoleNameAndState) {
    TestWnd wnd(kEveryKind);
    ASSERT_NE(wnd.Create(nullptr, "无障碍", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(wnd);
    // The texts are set after the window is shown, so the edits hold values and the password has
    // something to hide.
    wnd.Find("edtUser")->SetText("learner");
    wnd.Find("edtPwd")->SetText("s3cret");

    struct Case {
        const char* control;
        QAccessible::Role role;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"btnText", QAccessible::Button, "登录", ""},  // markup removed, text before tooltip
        {"btnTip", QAccessible::Button, "关闭", ""},
        {"btnNamed", QAccessible::Button, "返回", ""},
        {"optA", QAccessible::RadioButton, "首页", ""},
        {"chk", QAccessible::CheckBox, "记住密码", ""},
        {"edtUser", QAccessible::EditableText, "账号", "learner"},
        {"edtPwd", QAccessible::EditableText, "密码", "******"},  // never the password
        {"lbl", QAccessible::StaticText, "标题", ""},
        {"pic", QAccessible::Graphic, "图片.png", ""},
        {"cmb", QAccessible::ComboBox, "第二", "第二"},  // named by its label, below
        {"sld", QAccessible::Slider, "", "30"},
        {"prg", QAccessible::ProgressBar, "下载进度", "40"},
        {"tabs", QAccessible::PageTabList, "", ""},
        {"lst", QAccessible::List, "", ""},
        {"row", QAccessible::ListItem, "高等数学 张老师", ""},  // visible texts only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* iface = Iface(wnd.Find(c.control));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(iface->text(QAccessible::Value).toStdString(), c.value);
    }

    // A combo box is labelled by the control's name.
    const auto labels = Iface(wnd.Find("cmb"))->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name).toStdString(), "类别");

    // An edit is in the tree once: its frame is an unnamed pane around the input.
    QAccessibleInterface* frame =
        QAccessible::queryAccessibleInterface(wnd.Find("edtUser")->GetWidget());
    // The outer widget of an edit is a pane with no name, so a reader does not meet the edit's
    // name twice.
    EXPECT_EQ(frame->role(), QAccessible::Pane);
    EXPECT_TRUE(frame->text(QAccessible::Name).isEmpty());

    EXPECT_TRUE(Iface(wnd.Find("optA"))->state().checked);
    EXPECT_FALSE(Iface(wnd.Find("optB"))->state().checked);
    EXPECT_TRUE(Iface(wnd.Find("chk"))->state().checkable);
    EXPECT_TRUE(Iface(wnd.Find("btnOff"))->state().disabled);
    EXPECT_FALSE(Iface(wnd.Find("btnText"))->state().disabled);
    EXPECT_TRUE(Iface(wnd.Find("edtPwd"))->state().passwordEdit);
    EXPECT_FALSE(Iface(wnd.Find("edtUser"))->state().passwordEdit);
    EXPECT_TRUE(Iface(wnd.Find("rowHidden"))->state().invisible);
    // Hiding a control after it is created must also set invisible, not only a visible="false" in
    // the skin.
    wnd.Find("btnTip")->SetVisible(false);
    EXPECT_TRUE(Iface(wnd.Find("btnTip"))->state().invisible);

    // The input inside the password edit is named too and never shows the password.
    QWidget* inner = wnd.Find("edtPwd")->GetWidget()->focusProxy();
    ASSERT_NE(inner, nullptr);
    QAccessibleInterface* innerIface = QAccessible::queryAccessibleInterface(inner);
    EXPECT_EQ(innerIface->text(QAccessible::Name).toStdString(), "密码");
    EXPECT_EQ(innerIface->text(QAccessible::Value).indexOf("s3cret"), -1);
    // Not every input has a text interface. When it has one, its whole text must not contain the
    // password either.
    if (QAccessibleTextInterface* text = innerIface->textInterface()) {
        EXPECT_EQ(text->text(0, text->characterCount()).indexOf("s3cret"), -1);
    }

    // The value interface reports the skin's value and maximum, 30 and 200.
    auto* value = Iface(wnd.Find("sld"))->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 30);
    EXPECT_EQ(value->maximumValue().toInt(), 200);

    // The top window's Name is the title given to Create.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(wnd.GetWidget());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "无障碍");
    // Drained after Close, so the window's teardown runs before the next test starts.
    wnd.Close(IDOK);
    test::Drain();
}

TEST(Accessibility, PressActionClicksLikeTheMouse) {
    TestWnd wnd(kEveryKind);
    ASSERT_NE(wnd.Create(nullptr, "动作", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(wnd);
    QAccessibleActionInterface* optB = Iface(wnd.Find("optB"))->actionInterface();
    ASSERT_NE(optB, nullptr);
    ASSERT_TRUE(optB->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Events from showing the window are cleared, so only the press's notifications are compared
    // with the click order.
    wnd.events.clear();
    optB->doAction(QAccessibleActionInterface::pressAction());
    test::Drain();
    EXPECT_EQ(wnd.events, (std::vector<std::string>{"click:optB", "selectchanged:optB"}));
    EXPECT_TRUE(Iface(wnd.Find("optB"))->state().checked);
    // A disabled button offers no press action at all.
    EXPECT_FALSE(Iface(wnd.Find("btnOff"))
                     ->actionInterface()
                     ->actionNames()
                     .contains(QAccessibleActionInterface::pressAction()));

    // Under a modal box the window takes a reader's press no more than a click.
    TestWnd box(R"(<Window size="200,80"><HorizontalLayout><Button name="ok" text="确定"/>
        </HorizontalLayout></Window>)");
    // The box is owned by wnd. ShowModal blocks in its own event loop, so a zero-delay timer runs
    // the press while the box is modal and then closes the box, which ends that loop.
    ASSERT_NE(box.Create(&wnd, "提示", UI_WNDSTYLE_DIALOG, 0), 0u);
    QTimer::singleShot(0, [&] {
        wnd.events.clear();
        Iface(wnd.Find("btnText"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        test::Drain();
        // No click reached btnText: a reader's press on the owner is blocked while the box is
        // modal.
        EXPECT_EQ(std::count(wnd.events.begin(), wnd.events.end(), "click:btnText"), 0);
        box.Close(IDOK);
    });
    box.ShowModal();
    wnd.Close(IDOK);
    test::Drain();
}

TEST(Accessibility, AlertWindowTakesTheFocusOnItsButtonAndEscapeCancels) {
    // role="alert" gives the window the AlertMessage role, and focus="ok" names the control that
    // gets the keyboard when the window activates. Escape ends the modal loop with IDCANCEL.
    TestWnd wnd(R"(<Window size="300,120" role="alert" focus="ok">
      <HorizontalLayout><Edit name="msg" readonly="true" multiline="true" text="确定删除？"/>
        <Button name="ok" text="确定"/><Button name="cancel" text="取消"/></HorizontalLayout></Window>)");
    ASSERT_NE(wnd.Create(nullptr, "应用提示", UI_WNDSTYLE_FRAME, 0), 0u);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(wnd.GetWidget())->role(),
              QAccessible::AlertMessage);
    UINT code = 0;
    // Runs inside ShowModal's loop, once the window is shown. Activation is set by hand so that
    // the focus check and the Escape key reach the window.
    QTimer::singleShot(0, [&] {
        QApplication::setActiveWindow(wnd.GetWidget());
        test::Drain();
        EXPECT_EQ(FocusName(wnd), "ok");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    code = wnd.ShowModal();
    EXPECT_EQ(code, IDCANCEL);
}

// A label, a floating button placed at the right of its row, a padded button, an edit, disabled,
// hidden and mouse-less controls, a group of three options and a two-row list. These are the cases
// the Tab order must include or leave out.
const char* kTabSkin = R"(<Window size="400,200">
  <VerticalLayout name="root">
    <HorizontalLayout height="40">
      <Label name="title" text="不是焦点" width="100"/>
      <Button name="b3" text="三" float="true" pos="300,5,360,35"/>
      <Button name="b1" text="一" width="60"/>
      <Button name="b2" text="二" width="60" padding="0,6,0,0"/>
    </HorizontalLayout>
    <HorizontalLayout height="40">
      <Edit name="e1" width="120"/>
      <Button name="off" text="停用" enabled="false" width="50"/>
      <Button name="hidden" text="隐藏" visible="false" width="50"/>
      <Control name="deco" mouse="false" width="20"/>
      <Option name="o1" text="甲" group="g" selected="true" width="50"/>
      <Option name="o2" text="乙" group="g" width="50"/>
      <Option name="o3" text="丙" group="g" width="50"/>
    </HorizontalLayout>
    <List name="lst" height="60">
      <ListLabelElement name="r0" text="第一行"/><ListLabelElement name="r1" text="第二行"/>
    </List>
  </VerticalLayout></Window>)";

TEST(Keyboard, TabAndShiftTabFollowReadingOrderAndWrap) {
    TestWnd wnd(kTabSkin);
    ASSERT_NE(wnd.Create(nullptr, "次序", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(wnd);
    // The window opens with the focus in its edit. From there: the rest of the second line
    // without disabled, hidden and decorative controls, the list as one stop, then around to
    // the top line from left to right (the floating button is at its right end).
    ASSERT_EQ(FocusName(wnd), "e1");
    // Eight presses go all the way round and end back on e1, which shows the order wraps.
    const std::vector<std::string> expected = {"o1", "o2", "o3", "lst", "b1", "b2", "b3", "e1"};
    std::vector<std::string> forward;
    for (size_t i = 0; i < expected.size(); ++i) {
        Key(wnd, Qt::Key_Tab);
        forward.push_back(FocusName(wnd));
    }
    EXPECT_EQ(forward, expected);
    // Shift+Tab from e1 goes back to b3. Three more presses go to b2, then b1, then lst.
    Key(wnd, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(wnd), "b3");
    Key(wnd, Qt::Key_Tab, Qt::ShiftModifier);
    Key(wnd, Qt::Key_Tab, Qt::ShiftModifier);
    Key(wnd, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(wnd), "lst") << "back around the start";

    // A skin order comes first.
    wnd.Find("o2")->SetTabOrder(1);
    std::vector<std::string> order;
    for (CControlUI* c : TabOrder(wnd.GetPaintManager().GetRoot())) order.push_back(c->GetName());
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "o2");
    wnd.Close(IDOK);
    test::Drain();
}

TEST(Keyboard, EnterAndSpaceSendWhatAClickSends) {
    struct Case {
        const char* control;
        Qt::Key key;
    };
    // Return and Space on buttons and options. Each case is compared with a mouse click on the
    // same control in a separate window, so the two logs cannot mix.
    const Case cases[] = {{"b1", Qt::Key_Return},
                          {"b2", Qt::Key_Space},
                          {"o2", Qt::Key_Space},
                          {"o3", Qt::Key_Return}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // The mouse's notifications on one window, the key's on a fresh one.
        TestWnd byMouse(kTabSkin);
        ASSERT_NE(byMouse.Create(nullptr, "鼠标", UI_WNDSTYLE_FRAME, 0), 0u);
        ShowActive(byMouse);
        byMouse.events.clear();
        QTest::mouseClick(byMouse.Find(c.control)->GetWidget(), Qt::LeftButton);
        test::Drain();
        TestWnd byKey(kTabSkin);
        ASSERT_NE(byKey.Create(nullptr, "键盘", UI_WNDSTYLE_FRAME, 0), 0u);
        ShowActive(byKey);
        // Focus is set and drained before the log is cleared, so the focus events of this step are
        // not compared.
        byKey.GetPaintManager().SetKeyboardFocus(byKey.Find(c.control));
        test::Drain();
        byKey.events.clear();
        Key(byKey, c.key);
        // Focus notifications aside (the windows take the focus from each other), the same.
        auto withoutFocus = [](std::vector<std::string> events) {
            // rfind with position 0 tests whether e starts with the prefix.
            events.erase(std::remove_if(events.begin(), events.end(),
                                        [](const std::string& e) {
                                            return e.rfind("setfocus:", 0) == 0 ||
                                                   e.rfind("killfocus:", 0) == 0;
                                        }),
                         events.end());
            return events;
        };
        // An empty mouse log would make the comparison below pass without testing anything.
        EXPECT_FALSE(withoutFocus(byMouse.events).empty());
        EXPECT_EQ(withoutFocus(byKey.events), withoutFocus(byMouse.events));
        byMouse.Close(IDOK);
        byKey.Close(IDOK);
        test::Drain();
    }
}

TEST(Keyboard, ArrowsMoveThroughTheOptionGroupAndTheList) {
    TestWnd wnd(kTabSkin);
    ASSERT_NE(wnd.Create(nullptr, "方向", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(wnd);
    wnd.GetPaintManager().SetKeyboardFocus(wnd.Find("o1"));
    test::Drain();
    wnd.events.clear();
    // Right moves the focus to the next option and selects it, logging click and selectchanged
    // after the focus change, as a mouse would. From o2, Left twice reaches o1 and then wraps to
    // o3.
    Key(wnd, Qt::Key_Right);
    EXPECT_EQ(FocusName(wnd), "o2");
    EXPECT_TRUE(wnd.Find<COptionUI>("o2")->IsSelected());
    EXPECT_EQ(wnd.events, (std::vector<std::string>{"killfocus:o1", "setfocus:o2", "click:o2",
                                                    "selectchanged:o2"}));
    Key(wnd, Qt::Key_Left);
    Key(wnd, Qt::Key_Left);
    EXPECT_EQ(FocusName(wnd), "o3") << "wraps within the group";
    EXPECT_TRUE(wnd.Find<COptionUI>("o3")->IsSelected());

    wnd.GetPaintManager().SetKeyboardFocus(wnd.Find("lst"));
    test::Drain();
    // The first Down puts the keyboard on row 0 and the second on row 1, so the current selection
    // is 1.
    Key(wnd, Qt::Key_Down);
    Key(wnd, Qt::Key_Down);
    EXPECT_EQ(wnd.Find<CListUI>("lst")->GetCurSel(), 1);
    wnd.Close(IDOK);
    test::Drain();
}

TEST(Keyboard, FocusRingOnlyForKeyboardFocus) {
    TestWnd wnd(R"(<Window size="200,60" accentcolor="#FF0000FF"><HorizontalLayout>
        <Button name="a" text="甲" bkcolor="#FFFFFFFF"/><Button name="b" text="乙" bkcolor="#FFFFFFFF"/>
      </HorizontalLayout></Window>)");
    ASSERT_NE(wnd.Create(nullptr, "焦点框", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(wnd);
    QWidget* a = wnd.Find("a")->GetWidget();
    // Grabs the button again on each call and samples its left edge at half its height, so every
    // call sees the current paint.
    auto corner = [&] { return a->grab().toImage().pixelColor(0, a->height() / 2); };
    EXPECT_EQ(corner(), QColor(Qt::white));
    Key(wnd, Qt::Key_Tab);
    ASSERT_EQ(FocusName(wnd), "a");
    // Columns 0 and 1 are blue and column 2 is white again, which limits the ring to two pixels.
    EXPECT_EQ(corner(), QColor(Qt::blue)) << "2 px ring in the accent colour";
    EXPECT_EQ(a->grab().toImage().pixelColor(1, a->height() / 2), QColor(Qt::blue));
    EXPECT_EQ(a->grab().toImage().pixelColor(2, a->height() / 2), QColor(Qt::white));
    // A mouse press puts the look back as mouse users know it.
    QTest::mousePress(wnd.Find("b")->GetWidget(), Qt::LeftButton);
    QTest::mouseRelease(wnd.Find("b")->GetWidget(), Qt::LeftButton);
    test::Drain();
    EXPECT_EQ(corner(), QColor(Qt::white));
    wnd.Close(IDOK);
    test::Drain();
}

// Lists and grids: rows with their own buttons, a grid of tiles, and a caption button above a
// scrolling area whose top part is scrolled away.
const char* kItemsSkin = R"(<Window size="420,400" accentcolor="#FF0000FF">
  <VerticalLayout>
    <Button name="caption" text="标题" height="30"/>
    <List name="lst" height="120" itemselectedbkcolor="#FFFFFFFF">
      <ListContainerElement name="row0" height="40" layout="horizontal">
        <Label text="高等数学" width="120"/><Button name="watch0" text="观看" width="60"/><Button name="down0" text="下载" width="60"/>
      </ListContainerElement>
      <ListContainerElement name="row1" height="40" layout="horizontal">
        <Label text="线性代数" width="120"/><Button name="watch1" text="观看" width="60"/><Button name="down1" text="下载" width="60"/>
      </ListContainerElement>
    </List>
    <TileLayout name="grid" height="120" columns="2" itemsize="150,50">
      <VerticalLayout name="tile0"><Button name="open0" text="视频一" height="24"/><Button name="fav0" text="收藏" height="24"/></VerticalLayout>
      <VerticalLayout name="tile1"><Button name="open1" text="视频二" height="24"/><Button name="fav1" text="收藏" height="24"/></VerticalLayout>
      <VerticalLayout name="tile2"><Button name="open2" text="视频三" height="24"/><Button name="fav2" text="收藏" height="24"/></VerticalLayout>
    </TileLayout>
    <VerticalLayout name="area" height="60" vscrollbar="true">
      <Button name="far" text="上面" height="60"/><Button name="near" text="下面" height="60"/>
    </VerticalLayout>
  </VerticalLayout></Window>)";

TEST(Keyboard, EnterAndSpaceOnAListOrGridSendWhatAClickOnItsItemSends) {
    // The first arrow puts the keyboard on the first row or tile. Three tiles in two columns:
    // the third is below the first, and there is no line above the first.
    struct Case {
        const char* container;
        std::vector<Qt::Key> moves;
        Qt::Key key;
        const char* clicked;  // what the mouse clicks for the same effect
    };
    // In the list, Down Down ends on row1 and a single Down on row0. In the grid, Enter or Space
    // on a tile must match a click on that tile's first button, open1 or open2.
    const Case cases[] = {
        {"lst", {Qt::Key_Down, Qt::Key_Down}, Qt::Key_Return, "row1"},
        {"lst", {Qt::Key_Down}, Qt::Key_Space, "row0"},
        {"grid", {Qt::Key_Right, Qt::Key_Right}, Qt::Key_Return, "open1"},
        {"grid", {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down}, Qt::Key_Space, "open2"},
        {"grid", {Qt::Key_Down, Qt::Key_Up, Qt::Key_End}, Qt::Key_Space, "open2"},
    };
    // Besides focus changes, itemselect notifications are also left out, so only the rest must
    // match between mouse and keyboard.
    auto withoutFocus = [](std::vector<std::string> events) {
        events.erase(std::remove_if(events.begin(), events.end(),
                                    [](const std::string& e) {
                                        return e.rfind("setfocus:", 0) == 0 ||
                                               e.rfind("killfocus:", 0) == 0 ||
                                               e.rfind("itemselect:", 0) == 0;
                                    }),
                     events.end());
        return events;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.container) + " → " + c.clicked);
        TestWnd byMouse(kItemsSkin);
        ASSERT_NE(byMouse.Create(nullptr, "鼠标", UI_WNDSTYLE_FRAME, 0), 0u);
        ShowActive(byMouse);
        byMouse.events.clear();
        // Clicked at (4,4) inside the target, so the press lands on that control itself.
        QTest::mouseClick(byMouse.Find(c.clicked)->GetWidget(), Qt::LeftButton, {}, QPoint(4, 4));
        test::Drain();

        TestWnd byKey(kItemsSkin);
        ASSERT_NE(byKey.Create(nullptr, "键盘", UI_WNDSTYLE_FRAME, 0), 0u);
        ShowActive(byKey);
        byKey.GetPaintManager().SetKeyboardFocus(byKey.Find(c.container));
        test::Drain();
        // The moves run before the log is cleared, so only the confirming key's notifications are
        // compared.
        for (Qt::Key move : c.moves) Key(byKey, move);
        byKey.events.clear();
        Key(byKey, c.key);
        EXPECT_FALSE(withoutFocus(byMouse.events).empty());
        EXPECT_EQ(withoutFocus(byKey.events), withoutFocus(byMouse.events));
        byMouse.Close(IDOK);
        byKey.Close(IDOK);
        test::Drain();
    }
}

TEST(Keyboard, TabGoesIntoTheCurrentItemAndOnOutAndReadsAScrolledAreaWhereItShows) {
    TestWnd wnd(kItemsSkin);
    ASSERT_NE(wnd.Create(nullptr, "列表", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(wnd);
    // Built afresh on each call, so the result reflects the current selection and scroll position.
    auto order = [&] {
        std::vector<std::string> names;
        for (CControlUI* c : TabOrder(wnd.GetPaintManager().GetRoot()))
            names.push_back(c->GetName());
        return names;
    };
    // Nothing current yet: each list is one stop. The area is scrolled to its lower button,
    // so the one above it lies above the caption in window coordinates; it still comes after.
    wnd.Find<CContainerUI>("area")->SetScrollPos(SIZE{0, 60});
    test::Drain();
    EXPECT_EQ(order(), (std::vector<std::string>{"caption", "lst", "grid", "far", "near"}));
    // With a selected row and a key tile, Tab stops on the buttons of those items only, each right
    // after its container.
    wnd.Find<CListUI>("lst")->SelectItem(1);
    wnd.Find<CTileLayoutUI>("grid")->SetKeyItem(2);
    test::Drain();
    EXPECT_EQ(order(), (std::vector<std::string>{"caption", "lst", "watch1", "down1", "grid",
                                                 "open2", "fav2", "far", "near"}));
    wnd.Close(IDOK);
    test::Drain();
}

TEST(Keyboard, EscapeClosesAnOwnedWindowAndTheKeyboardIsBackOnWhatOpenedIt) {
    TestWnd owner(kItemsSkin);
    ASSERT_NE(owner.Create(nullptr, "主窗口", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(owner);
    owner.GetPaintManager().SetKeyboardFocus(owner.Find("caption"));
    test::Drain();
    // Created on the heap and deleted only at the end, after the owner has been closed and
    // drained.
    auto* menu = new TestWnd(R"(<Window size="120,60"><HorizontalLayout>
        <Button name="item" text="菜单项"/></HorizontalLayout></Window>)");
    ASSERT_NE(menu->Create(&owner, "菜单", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(*menu);
    // The Escape must reach the menu, so the test stops here if the menu is not active.
    ASSERT_EQ(QApplication::activeWindow(), menu->GetWidget());
    QTest::keyClick(
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : menu->GetWidget(),
        Qt::Key_Escape);
    test::Drain();
    EXPECT_TRUE(QTest::qWaitForWindowActive(owner.GetWidget()));
    // The focus widget is caption again, the control that had the keyboard before the menu opened.
    EXPECT_EQ(QApplication::focusWidget(), owner.Find("caption")->GetWidget());
    owner.Close(IDOK);
    test::Drain();
    delete menu;
}

TEST(Keyboard, FocusRingShowsAboveTheRowsOfAList) {
    TestWnd wnd(kItemsSkin);
    ASSERT_NE(wnd.Create(nullptr, "焦点框", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(wnd);
    QWidget* list = wnd.Find("lst")->GetWidget();
    // The left edge at the first row's height: the row's white, then the accent-blue ring.
    auto edge = [&] { return list->grab().toImage().pixelColor(0, 20); };
    // The edge is not blue before the list has keyboard focus. After focus, the ring is painted
    // over the row's white.
    EXPECT_NE(edge(), QColor(Qt::blue));
    wnd.GetPaintManager().SetKeyboardFocus(wnd.Find("lst"));
    test::Drain();
    EXPECT_EQ(edge(), QColor(Qt::blue));
    wnd.Close(IDOK);
    test::Drain();
}

// What the toolkit told readers.
struct Told {
    QAccessible::Event type;
    QObject* object;
    QString description;  // of the object, when the event is a description change
    bool checkedChanged = false;
    QVariant value;
};

std::vector<Told>& TellLog() {
    // A function-local static, so the observer and the test's lambdas share one log that exists
    // before any event arrives.
    static std::vector<Told> log;
    return log;
}

void RecordTold(QAccessibleEvent* event) {
    // Each event's data is copied when it is told. The description is read from the widget at that
    // moment, because it can be given back later.
    Told t{event->type(), event->object(), {}, false, {}};
    if (event->type() == QAccessible::StateChanged)
        t.checkedChanged =
            static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
    if (event->type() == QAccessible::ValueChanged)
        t.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    // Only widgets have an accessibleDescription to read; for any other object the description
    // stays empty.
    if (event->type() == QAccessible::DescriptionChanged && event->object() != nullptr) {
        if (auto* w = qobject_cast<QWidget*>(event->object()))
            t.description = w->accessibleDescription();
    }
    TellLog().push_back(t);
}

TEST(Accessibility, EveryChangeReachesTheReader) {
    TestWnd wnd(R"(<Window size="420,300"><VerticalLayout>
        <HorizontalLayout height="30">
          <CheckBox name="chk" text="记住密码" width="90"/>
          <Button name="drawn" text="自动登录" accessiblerole="checkbox" width="90"/>
          <Label name="status" text="等待中" width="90"/>
          <Edit name="edt" tooltip="账号" width="90"/>
        </HorizontalLayout>
        <HorizontalLayout height="30">
          <Progress name="prg" min="0" max="100" value="0" tooltip="下载进度" width="90"/>
          <Slider name="sld" min="0" max="100" value="50" tooltip="音量" width="90"/>
        </HorizontalLayout>
        <List name="lst"><ListLabelElement name="r0" text="第一"/><ListLabelElement name="r1" text="第二"/></List>
      </VerticalLayout></Window>)");
    ASSERT_NE(wnd.Create(nullptr, "变化", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(wnd);
    // Installed after the window is shown, so events from creating it are not logged. Each case
    // below clears the log, acts, drains and then looks for its own event.
    SetAccessibleObserver(&RecordTold);
    auto widgetOf = [&](const char* name) -> QObject* { return wnd.Find(name)->GetWidget(); };
    auto told = [&](QAccessible::Event type, QObject* object) {
        return std::any_of(TellLog().begin(), TellLog().end(),
                           [&](const Told& t) { return t.type == type && t.object == object; });
    };

    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool()> seen;
    };
    const Case cases[] = {
        {"Space on a check box: its checked state",
         [&] {
             // Focus is set and drained before the log is cleared, so the check sees only what
             // Space caused.
             wnd.GetPaintManager().SetKeyboardFocus(wnd.Find("chk"));
             test::Drain();
             TellLog().clear();
             Key(wnd, Qt::Key_Space);
         },
         [&] {
             return std::any_of(TellLog().begin(), TellLog().end(), [&](const Told& t) {
                 return t.type == QAccessible::StateChanged && t.object == widgetOf("chk") &&
                        t.checkedChanged;
             });
         }},
        {"a button drawn as a check box, ticked by the code",
         [&] { wnd.Find("drawn")->SetAccessibleChecked(true); },
         [&] {
             // The event alone is not enough. The interface must also report checked, and the
             // CheckBox role that accessiblerole gives the button.
             return told(QAccessible::StateChanged, widgetOf("drawn")) &&
                    Iface(wnd.Find("drawn"))->state().checked &&
                    Iface(wnd.Find("drawn"))->role() == QAccessible::CheckBox;
         }},
        {"a text changed: the name", [&] { wnd.Find("status")->SetText("已完成"); },
         [&] { return told(QAccessible::NameChanged, widgetOf("status")); }},
        {"progress: the value", [&] { wnd.Find<CProgressUI>("prg")->SetValue(40); },
         [&] {
             return std::any_of(TellLog().begin(), TellLog().end(), [&](const Told& t) {
                 return t.type == QAccessible::ValueChanged && t.object == widgetOf("prg") &&
                        t.value.toInt() == 40;
             });
         }},
        {"a slider moved by a key: the value",
         [&] {
             wnd.GetPaintManager().SetKeyboardFocus(wnd.Find("sld"));
             test::Drain();
             TellLog().clear();
             Key(wnd, Qt::Key_Right);
         },
         [&] { return told(QAccessible::ValueChanged, widgetOf("sld")); }},
        {"Down in a focused list: the row is selected and followed",
         [&] {
             wnd.GetPaintManager().SetKeyboardFocus(wnd.Find("lst"));
             test::Drain();
             TellLog().clear();
             Key(wnd, Qt::Key_Down);
         },
         [&] {
             return told(QAccessible::Selection, widgetOf("r0")) &&
                    told(QAccessible::Focus, widgetOf("r0"));
         }},
        {"Tab onto an edit: the focus is on its input, which carries the name",
         [&] {
             // Leaves the keyboard on drawn, so that the single Tab below starts from there.
             wnd.GetPaintManager().SetKeyboardFocus(wnd.Find("status"));
             wnd.GetPaintManager().SetKeyboardFocus(wnd.Find("drawn"));
             test::Drain();
             TellLog().clear();
             Key(wnd, Qt::Key_Tab);  // drawn → (label is no stop) → edt
         },
         [&] {
             // Qt tells the focus of the widget that has it.
             QWidget* input = wnd.Find("edt")->GetWidget()->focusProxy();
             // The focus lands on the edit's inner input, which carries the edit's tooltip as its
             // accessible name.
             return input != nullptr && QApplication::focusWidget() == input &&
                    input->accessibleName() == "账号";
         }},
        {"an announcement: the description of the followed object",
         [&] { AnnounceToUser("下载完成：高等数学"); },
         [&] {
             // An announcement is lent to the widget that has the focus at that moment, as that
             // widget's description.
             QObject* focused = QApplication::focusWidget();
             return std::any_of(TellLog().begin(), TellLog().end(), [&](const Told& t) {
                 return t.type == QAccessible::DescriptionChanged && t.object == focused &&
                        t.description == "下载完成：高等数学";
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TellLog().clear();
        c.act();
        test::Drain();
        EXPECT_TRUE(c.seen());
    }
    // The lent description goes back when the focus moves on.
    QWidget* announcedOn = QApplication::focusWidget();
    // Tab moves the focus on, after which the widget it was lent to has an empty description
    // again.
    Key(wnd, Qt::Key_Tab);
    EXPECT_TRUE(announcedOn->accessibleDescription().isEmpty());

    // Removed before the window closes, so events from closing are not logged.
    SetAccessibleObserver(nullptr);
    wnd.Close(IDOK);
    test::Drain();
}

TEST(Accessibility, RowsOutOfViewAreChildrenOfTheirListAtTheirIndex) {
    TestWnd wnd(
        R"(<Window size="300,200"><VerticalLayout><List name="lst"/></VerticalLayout></Window>)");
    ASSERT_NE(wnd.Create(nullptr, "长列表", UI_WNDSTYLE_FRAME, 0), 0u);
    ShowActive(wnd);
    auto* list = wnd.Find<CListUI>("lst");
    // 300 rows are more than the list's view shows, so rows far down are not given widgets.
    for (int i = 0; i < 300; ++i) {
        auto* row = new CListLabelElementUI;
        row->SetText("第" + std::to_string(i + 1) + "行");
        list->Add(row);
    }
    test::Drain();
    QAccessibleInterface* iface = Iface(list);
    ASSERT_EQ(iface->childCount(), 300);
    ASSERT_FALSE(list->GetItemAt(250)->HasWidget()) << "far out of the view";
    // A row without a widget still gets an interface from its list, with a role, a name from its
    // text and the list as its parent.
    QAccessibleInterface* far = iface->child(250);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->role(), QAccessible::ListItem);
    EXPECT_EQ(far->text(QAccessible::Name).toStdString(), "第251行");
    EXPECT_EQ(iface->indexOfChild(far), 250);
    EXPECT_EQ(far->parent(), iface);
    // Asking again returns the same interface, not a new one.
    EXPECT_EQ(iface->child(250), far) << "made once";
    // A realised row is read through its widget, under its list, at its index.
    QAccessibleInterface* first = iface->child(0);
    EXPECT_EQ(first->object(), list->GetItemAt(0)->GetWidget());
    EXPECT_EQ(first->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(first), 0);
    // The row goes: so does its interface's hold on it.
    list->RemoveAt(250);
    test::Drain();
    EXPECT_FALSE(far->isValid());
    EXPECT_EQ(iface->childCount(), 299);
    wnd.Close(IDOK);
    test::Drain();
}

TEST(Accessibility, AnnouncementsArePacedLatestLast) {
    // interval 1000 ms: changes at these times → told now (0), held back (delay), covered (−1).
    AnnounceLimiter limiter(1000);
    EXPECT_EQ(limiter.Changed(5000), 0);    // first change: at once
    // 200 ms after the telling at 5000, so 1000 - 200 = 800 ms remain until 6000.
    EXPECT_EQ(limiter.Changed(5200), 800);  // within the second: due at 6000
    EXPECT_EQ(limiter.Changed(5900), -1);   // already due: nothing more
    limiter.Due(6000);                      // the latest text is told at 6000
    // 500 ms after the telling at 6000, so it waits 500 ms, until 7000.
    EXPECT_EQ(limiter.Changed(6500), 500);  // again held back until 7000
    limiter.Due(7000);
    // A full interval after the telling at 7000, so it is told at once.
    EXPECT_EQ(limiter.Changed(8000), 0);  // a quiet second later: at once
    AnnounceLimiter minute(60000);
    EXPECT_EQ(minute.Changed(0), 0);
    // With a minute's interval and a telling at 0, a change at 1000 waits 60000 - 1000 = 59000 ms.
    EXPECT_EQ(minute.Changed(1000), 59000);
}

}  // namespace
}  // namespace ts
