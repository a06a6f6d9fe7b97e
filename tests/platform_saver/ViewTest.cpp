#include "platform/saver/View.h"

#include "platform/core/Clock.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::View;

// Records what the view machinery tells it.
class RecordingView : public View {
public:
    RecordingView(std::string name, std::vector<std::string>* journal, const QRectF& frame = {})
        : View(frame), name_(std::move(name)), journal_(journal) {}

    void viewDidMoveToWindow() override {
        QWidget* window = enclosingWindow();
        journal_->push_back(name_ + " -> " + (window ? window->objectName().toStdString() : "none"));
    }
    void layout() override { ++layouts; }
    void setFrameSize(const QSizeF& size) override {
        View::setFrameSize(size);
        sizes.push_back(size);
    }

    int layouts = 0;
    std::vector<QSizeF> sizes;

private:
    std::string name_;
    std::vector<std::string>* journal_;
};

std::vector<View*> viewsOf(std::initializer_list<View*> views) { return views; }

TEST(View, SubviewWithMask18FollowsItsSuperviewDownTheTree) {
    View super(QRectF(0, 0, 400, 300));
    auto* child = new View(QRectF(10, 20, 380, 260));
    child->setAutoresizingMask(platform::ViewWidthSizable | platform::ViewHeightSizable);
    auto* grandchild = new View(QRectF(0, 0, 380, 260));
    grandchild->setAutoresizingMask(18);
    auto* fixed = new View(QRectF(5, 5, 50, 50));
    super.addSubview(child);
    child->addSubview(grandchild);
    super.addSubview(fixed);

    super.setFrameSize(QSizeF(800, 600));
    EXPECT_EQ(child->frame(), QRectF(10, 20, 780, 560));
    EXPECT_EQ(grandchild->frame(), QRectF(0, 0, 780, 560));
    EXPECT_EQ(child->geometry(), QRect(10, 20, 780, 560));
    EXPECT_EQ(fixed->frame(), QRectF(5, 5, 50, 50));

    super.setFrameSize(QSizeF(400, 300));
    EXPECT_EQ(child->frame(), QRectF(10, 20, 380, 260));
    EXPECT_EQ(grandchild->bounds(), QRectF(0, 0, 380, 260));
}

TEST(View, AResizeFromOutsideGoesThroughSetFrameSize) {
    std::vector<std::string> journal;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* host = new RecordingView("host", &journal, QRectF(0, 0, 100, 100));
    auto* effect = new RecordingView("effect", &journal, QRectF(0, 0, 100, 100));
    effect->setAutoresizingMask(18);
    host->addSubview(effect);
    layout->addWidget(host);
    window.resize(640, 480);
    window.show();

    EXPECT_EQ(host->frame(), QRectF(0, 0, 640, 480));
    ASSERT_FALSE(host->sizes.empty());
    EXPECT_EQ(host->sizes.back(), QSizeF(640, 480));
    EXPECT_EQ(effect->frame(), QRectF(0, 0, 640, 480));

    window.resize(800, 500);
    EXPECT_EQ(host->frame().size(), QSizeF(800, 500));
    EXPECT_EQ(effect->frame().size(), QSizeF(800, 500));
}

TEST(View, SubviewsAreListedBottomToTop) {
    View super(QRectF(0, 0, 100, 100));
    auto* a = new View;
    auto* b = new View;
    auto* c = new View;
    super.addSubview(a);
    super.addSubview(b);
    super.addSubview(c);
    EXPECT_EQ(super.subviews(), viewsOf({a, b, c}));
    EXPECT_EQ(b->superview(), &super);

    super.addSubview(a);  // added again: moves to the top
    EXPECT_EQ(super.subviews(), viewsOf({b, c, a}));

    std::unique_ptr<View> removed(b);
    b->removeFromSuperview();
    EXPECT_EQ(super.subviews(), viewsOf({c, a}));
    EXPECT_EQ(b->superview(), nullptr);

    auto* other = new View;
    b->addSubview(c);  // taken from its old superview
    EXPECT_EQ(super.subviews(), viewsOf({a}));
    EXPECT_EQ(b->subviews(), viewsOf({c}));
    super.addSubview(other);

    c->addSubview(b);  // an ancestor cannot become a subview
    EXPECT_EQ(c->subviews(), viewsOf({}));
    c->addSubview(c);
    EXPECT_EQ(c->subviews(), viewsOf({}));
}

TEST(View, AddedSubviewsShowWithTheWindowUnlessHiddenOnPurpose) {
    QWidget window;
    window.resize(200, 200);
    auto* root = new View(QRectF(0, 0, 200, 200));
    auto* shown = new View(QRectF(0, 0, 10, 10));
    auto* hidden = new View(QRectF(0, 0, 10, 10));
    hidden->setHidden(true);
    root->addSubview(shown);
    root->addSubview(hidden);
    root->setParent(&window);
    window.show();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
}

TEST(View, MovingToAWindowReachesTheWholeSubtreeOncePerChange) {
    std::vector<std::string> journal;
    QWidget first;
    first.setObjectName("first");
    QWidget second;
    second.setObjectName("second");
    auto* root = new RecordingView("root", &journal);
    auto* child = new RecordingView("child", &journal);
    auto* grandchild = new RecordingView("grandchild", &journal);
    root->addSubview(child);
    child->addSubview(grandchild);
    EXPECT_TRUE(journal.empty()) << "a tree of views on its own has no window";
    EXPECT_EQ(root->enclosingWindow(), nullptr);

    root->setParent(&first);
    EXPECT_EQ(journal, (std::vector<std::string>{"root -> first", "child -> first", "grandchild -> first"}));
    EXPECT_EQ(grandchild->enclosingWindow(), &first);

    journal.clear();
    first.show();  // showing changes no window
    EXPECT_TRUE(journal.empty());

    root->setParent(&second);
    EXPECT_EQ(journal, (std::vector<std::string>{"root -> second", "child -> second", "grandchild -> second"}));

    journal.clear();
    auto* late = new RecordingView("late", &journal);
    grandchild->addSubview(late);
    EXPECT_EQ(journal, (std::vector<std::string>{"late -> second"}));

    journal.clear();
    std::unique_ptr<View> detached(child);
    child->removeFromSuperview();
    EXPECT_EQ(journal, (std::vector<std::string>{"child -> none", "grandchild -> none", "late -> none"}));

    journal.clear();
    root->addSubview(child);
    detached.release();
    EXPECT_EQ(journal, (std::vector<std::string>{"child -> second", "grandchild -> second", "late -> second"}));
}

TEST(View, ViewsUnderAPlainWidgetNoticeTheNewWindowWhenShown) {
    std::vector<std::string> journal;
    QWidget first;
    first.setObjectName("first");
    QWidget second;
    second.setObjectName("second");
    auto* container = new QWidget(&first);
    auto* view = new RecordingView("view", &journal);
    view->setParent(container);
    ASSERT_EQ(journal, (std::vector<std::string>{"view -> first"}));

    second.show();
    container->setParent(&second);  // the views below hear nothing of this yet
    container->show();
    EXPECT_EQ(journal, (std::vector<std::string>{"view -> first", "view -> second"}));
}

TEST(View, LayoutRequestsCoalesceIntoOneCallOnTheNextTurn) {
    platform::FakeClock clock;
    std::vector<std::string> journal;
    RecordingView view("view", &journal);

    view.setNeedsLayout(true);
    view.setNeedsLayout(true);
    view.setNeedsLayout(true);
    EXPECT_TRUE(view.needsLayout());
    EXPECT_EQ(view.layouts, 0);
    clock.runDue();
    EXPECT_EQ(view.layouts, 1);
    EXPECT_FALSE(view.needsLayout());
    clock.advance(1);
    EXPECT_EQ(view.layouts, 1);

    view.setNeedsLayout(true);
    view.setNeedsLayout(false);
    clock.advance(1);
    EXPECT_EQ(view.layouts, 1);

    view.setNeedsLayout(true);
    clock.runDue();
    EXPECT_EQ(view.layouts, 2);
}

TEST(View, APendingLayoutDiesWithItsView) {
    platform::FakeClock clock;
    std::vector<std::string> journal;
    auto* view = new RecordingView("view", &journal);
    view->setNeedsLayout(true);
    delete view;
    clock.advance(1);  // must not touch the deleted view
    EXPECT_EQ(clock.pendingCount(), 0u);
}

}  // namespace
