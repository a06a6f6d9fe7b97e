#pragma once
// A bare program's copy of a built widget tree: a blueprint read from the real widgets (untimed),
// then built again from plain Qt widgets of the same kinds and counts, with the same texts, fonts,
// style sheets, menu items, size limits, explicit hides and box layouts (margins, spacing, stretch, alignment,
// spacers). Our own painting widgets become plain widgets or frames; the inside of Qt's compound
// widgets (combo boxes, text fields, sliders) is made by Qt as usual. What it costs to build and
// show is what any program showing the same page pays. Main thread only.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace benchsupport {

class BareWidgets {
public:
    explicit BareWidgets(const QWidget& original) : root_(read(original)) {}

    // A new copy without a parent; the caller owns it.
    QWidget* build() const { return make(root_, nullptr); }

private:
    enum class Kind { plain, frame, label, button, toolButton, comboBox, slider, lineEdit, textEdit };

    struct Node;
    struct Box;
    struct Spacer {
        QSize hint;
        QSizePolicy policy;
    };
    // One entry of a box layout: a child widget (by its index), a nested box, or a spacer.
    struct Entry {
        std::variant<std::size_t, std::shared_ptr<Box>, Spacer> item;
        int stretch = 0;
        Qt::Alignment alignment;
    };
    struct Box {
        QBoxLayout::Direction direction;
        QMargins margins;
        int spacing;
        std::vector<Entry> entries;
    };
    struct Node {
        Kind kind = Kind::plain;
        QString text;
        QStringList items;
        std::optional<QFont> font;
        QString styleSheet;
        bool wordWrap = false;
        bool adjustsToContents = false;
        bool hidden = false;
        QSize minimum, maximum;
        QSizePolicy policy;
        QRect geometry;
        std::vector<Node> children;
        std::shared_ptr<Box> box;
    };

    static Kind kindOf(const QWidget& widget) {
        if (qobject_cast<const QLabel*>(&widget)) return Kind::label;
        if (qobject_cast<const QToolButton*>(&widget)) return Kind::toolButton;
        if (qobject_cast<const QAbstractButton*>(&widget)) return Kind::button;
        if (qobject_cast<const QComboBox*>(&widget)) return Kind::comboBox;
        if (qobject_cast<const QAbstractSlider*>(&widget)) return Kind::slider;
        if (qobject_cast<const QLineEdit*>(&widget)) return Kind::lineEdit;
        if (qobject_cast<const QPlainTextEdit*>(&widget)) return Kind::textEdit;
        if (qobject_cast<const QFrame*>(&widget)) return Kind::frame;
        return Kind::plain;
    }

    static Node read(const QWidget& widget) {
        Node node;
        node.kind = kindOf(widget);
        if (auto* label = qobject_cast<const QLabel*>(&widget)) {
            node.text = label->text();
            node.wordWrap = label->wordWrap();
        }
        if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) node.text = button->text();
        if (auto* combo = qobject_cast<const QComboBox*>(&widget)) {
            for (int i = 0; i < combo->count(); ++i) node.items.push_back(combo->itemText(i));
            node.adjustsToContents = combo->sizeAdjustPolicy() == QComboBox::AdjustToContents;
        }
        if (widget.testAttribute(Qt::WA_SetFont)) node.font = widget.font();
        node.styleSheet = widget.styleSheet();
        node.hidden = widget.isHidden();
        node.minimum = widget.minimumSize();
        node.maximum = widget.maximumSize();
        node.policy = widget.sizePolicy();
        node.geometry = widget.geometry();
        const bool compound = node.kind != Kind::plain && node.kind != Kind::frame;
        if (compound) return node;
        std::map<const QWidget*, std::size_t> indexOf;
        for (QObject* child : widget.children()) {
            auto* childWidget = qobject_cast<QWidget*>(child);
            if (!childWidget || childWidget->isWindow()) continue;
            indexOf[childWidget] = node.children.size();
            node.children.push_back(read(*childWidget));
        }
        if (auto* layout = qobject_cast<QBoxLayout*>(widget.layout())) node.box = readBox(*layout, indexOf);
        return node;
    }

    static std::shared_ptr<Box> readBox(const QBoxLayout& layout, const std::map<const QWidget*, std::size_t>& indexOf) {
        auto box = std::make_shared<Box>(Box{layout.direction(), layout.contentsMargins(), layout.spacing(), {}});
        for (int i = 0; i < layout.count(); ++i) {
            QLayoutItem* item = layout.itemAt(i);
            Entry entry{std::size_t{0}, layout.stretch(i), item->alignment()};
            if (QWidget* child = item->widget()) {
                const auto found = indexOf.find(child);
                if (found == indexOf.end()) continue;
                entry.item = found->second;
            } else if (auto* nested = qobject_cast<QBoxLayout*>(item->layout())) {
                entry.item = readBox(*nested, indexOf);
            } else if (QSpacerItem* spacer = item->spacerItem()) {
                entry.item = Spacer{spacer->sizeHint(), spacer->sizePolicy()};
            } else {
                continue;
            }
            box->entries.push_back(std::move(entry));
        }
        return box;
    }

    static QWidget* makeWidget(const Node& node, QWidget* parent) {
        switch (node.kind) {
            case Kind::label: {
                auto* label = new QLabel(node.text, parent);
                label->setWordWrap(node.wordWrap);
                return label;
            }
            case Kind::button: return new QPushButton(node.text, parent);
            case Kind::toolButton: {
                auto* button = new QToolButton(parent);
                button->setText(node.text);
                return button;
            }
            case Kind::comboBox: {
                auto* combo = new QComboBox(parent);
                if (node.adjustsToContents) combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
                combo->addItems(node.items);
                return combo;
            }
            case Kind::slider: return new QSlider(Qt::Horizontal, parent);
            case Kind::lineEdit: return new QLineEdit(parent);
            case Kind::textEdit: return new QPlainTextEdit(parent);
            case Kind::frame: return new QFrame(parent);
            case Kind::plain: break;
        }
        return new QWidget(parent);
    }

    static QWidget* make(const Node& node, QWidget* parent) {
        QWidget* widget = makeWidget(node, parent);
        if (node.font) widget->setFont(*node.font);
        if (!node.styleSheet.isEmpty()) widget->setStyleSheet(node.styleSheet);
        widget->setMinimumSize(node.minimum);
        widget->setMaximumSize(node.maximum);
        widget->setSizePolicy(node.policy);
        std::vector<QWidget*> children;
        for (const Node& child : node.children) children.push_back(make(child, widget));
        if (node.box) {
            widget->setLayout(makeBox(*node.box, children));
        } else {
            for (std::size_t i = 0; i < children.size(); ++i) children[i]->setGeometry(node.children[i].geometry);
        }
        if (node.hidden) widget->hide();
        return widget;
    }

    static QBoxLayout* makeBox(const Box& box, const std::vector<QWidget*>& children) {
        auto* layout = new QBoxLayout(box.direction);
        layout->setContentsMargins(box.margins);
        layout->setSpacing(box.spacing);
        for (const Entry& entry : box.entries) {
            if (const auto* index = std::get_if<std::size_t>(&entry.item)) {
                layout->addWidget(children[*index], entry.stretch, entry.alignment);
            } else if (const auto* nested = std::get_if<std::shared_ptr<Box>>(&entry.item)) {
                layout->addLayout(makeBox(**nested, children), entry.stretch);
            } else {
                const Spacer& spacer = std::get<Spacer>(entry.item);
                layout->addItem(new QSpacerItem(spacer.hint.width(), spacer.hint.height(),
                                                spacer.policy.horizontalPolicy(), spacer.policy.verticalPolicy()));
                layout->setStretch(layout->count() - 1, entry.stretch);
            }
        }
        return layout;
    }

    Node root_;
};

}  // namespace benchsupport
