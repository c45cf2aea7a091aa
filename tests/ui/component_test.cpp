/*
 * Checks the ownership rules of ui::Component: looking up owned components by name, and the order
 * in which an owner destroys what it owns. Tracked writes to a shared log both when it is
 * destroying and when it is deleted, so the tests can compare the exact order. It also tests
 * parsing and printing of shortcut texts, and splitting text into lines.
 */
#include "ui/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/memo.h"
#include "ui/shortcut.h"

namespace {

// Records its end in a shared log.
class Tracked : public ui::Component {
 public:
  // The log is held by reference, so it must outlive every Tracked that writes to it.
  Tracked(ui::Component* owner, std::string name, std::vector<std::string>& log) : Component(owner, name), log_(log) {}
  ~Tracked() override { log_.push_back("deleted " + Name()); }

 protected:
  void Destroying() override { log_.push_back("destroying " + Name()); }

 private:
  std::vector<std::string>& log_;
};

// Member is a data member owned by the Holder, so its lifetime is set by the Holder's own.
class Holder : public ui::Component {
 public:
  explicit Holder(std::vector<std::string>& log) : Member(this, "Member", log) {}
  Tracked Member;
};

}  // namespace

TEST(Component, FindsOwnedComponentsByNameIgnoringCaseAndType) {
  std::vector<std::string> log;
  ui::Component root(nullptr, "Root");
  auto* panel = new Tracked(&root, "Panel2", log);
  auto* inner = new ui::Component(panel, "ApplyButton");
  // An unnamed component shows that an empty name matches nothing.
  new ui::Component(&root, "");

  EXPECT_EQ(root.Find("panel2"), panel);
  EXPECT_EQ(root.Find("APPLYBUTTON"), inner);             // found below the direct components
  EXPECT_EQ(root.Find<Tracked>("ApplyButton"), nullptr);  // another type
  EXPECT_EQ(root.Find<Tracked>("Panel2"), panel);
  EXPECT_EQ(root.Find(""), nullptr);
  // A name only matches whole, never as a prefix.
  EXPECT_EQ(root.Find("Panel"), nullptr);
  EXPECT_EQ(panel->Owner(), &root);
}

TEST(Component, OwnerDeletesWhatItOwnsLastFirstAndMembersOnlyOnce) {
  std::vector<std::string> log;
  {
    Holder holder(log);
    new Tracked(&holder, "First", log);
    new Tracked(&holder, "Second", log);
    auto* freed = new Tracked(&holder, "Freed", log);
    freed->Free();
    // Free removed Freed from the owner's list, leaving Member, First and Second.
    EXPECT_EQ(holder.Components().size(), 3u);
    EXPECT_EQ(holder.Find("freed"), nullptr);
  }
  // Member is destroyed as a data member before the base destructor deletes the heap components.
  // It gets no Destroying call and is not deleted again. The heap components go last-created
  // first: Second, then First.
  EXPECT_EQ(log, (std::vector<std::string>{"destroying Freed", "deleted Freed", "deleted Member", "destroying Second",
                                           "deleted Second", "destroying First", "deleted First"}));
}

// Printing puts Shift before Ctrl and writes Delete as Del. Text that does not parse gives key 0
// and prints empty.
TEST(ShortCut, TextsParseAndPrintAsTheMenusShowThem) {
  struct Case {
    const char* text;
    WORD key;
    bool ctrl, shift, alt;
    const char* shown;
  } cases[] = {
      {"Ctrl+Z", 'Z', true, false, false, "Ctrl+Z"},
      {"F5", VK_F5, false, false, false, "F5"},
      {"Shift+Del", VK_DELETE, false, true, false, "Shift+Del"},
      {"ctrl+shift+s", 'S', true, true, false, "Shift+Ctrl+S"},
      {"Alt+F4", VK_F4, false, false, true, "Alt+F4"},
      {"Ctrl+Delete", VK_DELETE, true, false, false, "Ctrl+Del"},
      {"Ctrl++", VK_ADD, true, false, false, "Ctrl++"},
      {"Ctrl+Enter", VK_RETURN, true, false, false, "Ctrl+Enter"},
      {"F12", VK_F12, false, false, false, "F12"},
      {"F25", 0, false, false, false, ""},
      {"Hyper+Z", 0, false, false, false, ""},
      {"Ctrl+", 0, false, false, false, ""},
      {"", 0, false, false, false, ""},
  };
  for (const Case& c : cases) {
    ui::ShortCut s = ui::TextToShortCut(c.text);
    EXPECT_EQ(s.key, c.key) << c.text;
    EXPECT_EQ(s.ctrl, c.ctrl) << c.text;
    EXPECT_EQ(s.shift, c.shift) << c.text;
    EXPECT_EQ(s.alt, c.alt) << c.text;
    EXPECT_EQ(ui::ShortCutToText(s), c.shown) << c.text;
  }
}

TEST(Memo, SplitsLinesAtEveryKindOfLineBreak) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(ui::SplitLines(""), Lines{});
  // A break at the end adds no empty last line.
  EXPECT_EQ(ui::SplitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(ui::SplitLines("a\nb\rc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(ui::SplitLines("\r\n\r\nx"), (Lines{"", "", "x"}));
  // Non-ASCII bytes contain no line breaks, so they stay as one line, unchanged.
  EXPECT_EQ(ui::SplitLines("\xd0\xbf\xd1\x80\xd0\xb8"), (Lines{"\xd0\xbf\xd1\x80\xd0\xb8"}));
}
