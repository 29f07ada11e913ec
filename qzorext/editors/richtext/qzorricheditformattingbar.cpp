/*
 * Builds a row of tool buttons on the actions of a formatting controller and points that
 * controller at an editor. The controller is created first, because the buttons only display
 * actions it has already made. Check marks and enabled state come from those shared actions, so
 * the bar keeps no formatting state of its own; setTarget just passes a new editor or outside
 * controller on.
 */
#include "editors/richtext/qzorricheditformattingbar_p.h"

#include "core/qzoriconcache.h"
#include "editors/richtext/qzorricheditformattingcontroller_p.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

using Kind = QZORRichEditFormattingController::Kind;

// Returns #rrggbb for use in a style sheet; a theme value that gives no valid colour yields the
// fallback, so 0x7d, 0xa2, 0xce becomes "#7da2ce".
QString themeColourName(const char *key, const QColor &fallback)
{
    const QColor colour = toQColor(QZORThemeSettings::instance()->themeValue(QString::fromLatin1(key)));
    return (colour.isValid() ? colour : fallback).name();
}

} // namespace

QZORRichEditFormattingBar::QZORRichEditFormattingBar(QWidget *editor, bool markdown, QWidget *parent)
    : QWidget(parent)
    , controller_(new QZORRichEditFormattingController(editor, markdown, this))
{
    // Must be installed before the first button is made: the add methods reach it through
    // layout().
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    if (markdown) {
        addMenuButton(tr("Header"), QStringLiteral(":/images/header.png"),
                      {Kind::Heading1, Kind::Heading2, Kind::Heading3});
        // The bar's own style sheet replaces the one addActionButton has just set.
        for (int kind : {Kind::Bold, Kind::Italic})
            addActionButton(kind)->setStyleSheet(styleSheet());
        addMenuButton(tr("List"), QStringLiteral(":/images/bullet.png"), {Kind::BulletList, Kind::NumberList});
        addActionButton(Kind::InsertLink)->setStyleSheet(styleSheet());
        addMenuButton(tr("Code Block"), QStringLiteral(":/images/code_block.png"),
                      {Kind::InlineCode, Kind::MultilineCode});
    } else {
        for (int kind : {Kind::Bold, Kind::Italic, Kind::Underline, Kind::BulletList, Kind::SelectColor,
                         Kind::SelectFont, Kind::InsertLink})
            addActionButton(kind);
    }
    layout->addStretch();
    // Enables the actions, which the controller's constructor could not do without a target.
    controller_->setTarget(editor);
}

QToolButton *QZORRichEditFormattingBar::addActionButton(int kind)
{
    auto *button = new QToolButton(this);
    button->setDefaultAction(controller_->action(kind));
    const QString hover = themeColourName("RichTextToolBar/HoverColor", QColor(0x7d, 0xa2, 0xce));
    const QString pressed = themeColourName("RichTextToolBar/PressedBackgroundColor", QColor(0xcc, 0xe4, 0xf7));
    // These two actions are not checkable, so they get no :checked rule. On hover one pixel of
    // border replaces one pixel of padding, which keeps the button's size steady.
    if (kind == Kind::SelectColor || kind == Kind::SelectFont)
        button->setStyleSheet(QStringLiteral("QToolButton {border: none; padding: 1px} "
                                             "QToolButton:hover {border: 1px solid %0; padding: 0px} ")
                                  .arg(hover));
    else
        button->setStyleSheet(
            QStringLiteral("QToolButton {border: none; padding: 1px} "
                           "QToolButton:checked {border: 1px solid %0; background-color: %1; padding: 0px} "
                           "QToolButton:hover {border: 1px solid %0; padding: 0px} ")
                .arg(hover, pressed));
    layout()->addWidget(button);
    return button;
}

QToolButton *QZORRichEditFormattingBar::addMenuButton(const QString &tip, const QString &icon, const QList<int> &kinds)
{
    auto *button = new QToolButton(this);
    button->setToolTip(tip);
    button->setIcon(QZORThemedIcon(icon));
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // setMenu takes no ownership, so the button is made the menu's parent.
    auto *menu = new QMenu(button);
    for (int kind : kinds)
        menu->addAction(controller_->action(kind));
    button->setMenu(menu);
    // MenuButtonPopup opens the menu from the arrow only; this opens it from the icon too.
    connect(button, &QToolButton::clicked, button, &QToolButton::showMenu);
    layout()->addWidget(button);
    return button;
}

void QZORRichEditFormattingBar::setTarget(QObject *editorOrController)
{
    controller_->setTarget(editorOrController);
}
