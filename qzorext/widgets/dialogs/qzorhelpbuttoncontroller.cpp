/*
 * Keeps a list of help contexts and shapes the button to fit it. Both setters filter their input
 * into contexts_ and then call repopulateMenu, which chooses between a plain click and a menu and
 * shows or hides the button. Clicks go to onHelpRequested, menu entries to onMenuHelpRequested,
 * and both read contexts_ at that moment. Any new code that changes contexts_ must call
 * repopulateMenu too, since the menu entries hold positions in that list.
 */
#include "widgets/dialogs/qzorhelpbuttoncontroller.h"

#include "widgets/controls/linksafety_p.h"

#include <qzorcore/qzorconnect.h>
#include <qzorcore/qzorlocalizer.h>
#include <qzorhelp/qzorhelpassistant.h>

#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace {
const QString kSeparator = QStringLiteral("separator");

bool isSeparator(const QPair<QString, QString> &context)
{
    return context.first == kSeparator && context.second == kSeparator;
}
} // namespace

// Leaves the button as it is: click handling, menu and visibility are set up by the first call of
// repopulateMenu.
QZORHelpButtonController::QZORHelpButtonController(QAbstractButton *button) : QObject(button), button_(button) {}

const QString &QZORHelpButtonController::helpContext() const
{
    // The method returns a reference, so the empty result needs a string that outlives the call.
    static const QString none;
    return contexts_.isEmpty() ? none : contexts_.first().first;
}

void QZORHelpButtonController::setHelpContext(const QString &keyword)
{
    contexts_.clear();
    // An empty or unknown keyword leaves the list empty, and repopulateMenu then hides the button.
    if (!keyword.isEmpty() && QZORHelpAssistant::hasKeyword(keyword))
        contexts_.append({keyword, QString()});
    repopulateMenu();
}

void QZORHelpButtonController::setHelpContexts(const QZORStringPairList &contexts)
{
    contexts_.clear();
    for (const auto &context : contexts) {
        if (context.first.isEmpty())
            continue;
        if (isSeparator(context) || !QUrl(context.first).scheme().isEmpty()
            || QZORHelpAssistant::hasKeyword(context.first))
            contexts_.append(context);
    }
    repopulateMenu();
}

int QZORHelpButtonController::countHelpContexts(const QZORStringPairList &contexts)
{
    int n = 0;
    for (const auto &context : contexts)
        n += context.first != kSeparator ? 1 : 0;
    return n;
}

void QZORHelpButtonController::repopulateMenu()
{
    // Separators do not count: one topic and a separator still make a plain click button.
    const int n = countHelpContexts(contexts_);
    bool rebuild = false;
    // Going from a menu to one context. The click was disconnected when the menu was built, so
    // this connects it exactly once.
    if (menu_ && n == 1) {
        delete menu_;
        menu_ = nullptr;
        QZORConnect(button_, SIGNAL(clicked(bool)), this, SLOT(onHelpRequested()));
    } else if (menu_ && n >= 2) {
        for (QAction *action : menu_->actions()) {
            menu_->removeAction(action);
            delete action;
        }
        QZORDisconnect(menu_, SIGNAL(triggered(QAction *)), this, SLOT(onMenuHelpRequested(QAction *)));
        delete menu_;
        menu_ = nullptr;
        rebuild = true;
    } else {
        // No contexts left: a stale menu would still open over the hidden button.
        delete menu_;
        menu_ = nullptr;
        // Disconnecting first keeps repeated calls from stacking connections, which would show the
        // help several times per click. From two contexts on the click stays disconnected and the
        // menu takes over.
        QZORDisconnect(button_, SIGNAL(clicked(bool)), this, SLOT(onHelpRequested()));
        if (n < 2)
            QZORConnect(button_, SIGNAL(clicked(bool)), this, SLOT(onHelpRequested()));
        else
            rebuild = true;
    }
    if (rebuild) {
        menu_ = new QMenu(button_);
        fillMenu();
    }
    if (auto *push = qobject_cast<QPushButton *>(button_))
        push->setMenu(menu_);
    else if (auto *tool = qobject_cast<QToolButton *>(button_))
        tool->setMenu(menu_);

    bool shown = n >= 2;
    if (n == 1) {
        const auto &single = contexts_.first();
        shown = !single.second.isEmpty() || QZORHelpAssistant::hasKeyword(single.first);
    }
    button_->setEnabled(shown);
    button_->setVisible(shown);
}

void QZORHelpButtonController::fillMenu()
{
    for (int i = 0; i < contexts_.size(); ++i) {
        const auto &context = contexts_.at(i);
        if (isSeparator(context)) {
            menu_->addSeparator();
            continue;
        }
        QAction *action = menu_->addAction(QZORLocalizer::localize(context.second));
        // The position in contexts_, separators included: for a topic, a separator and a second
        // topic the entries carry 0 and 2.
        action->setData(i);
    }
    QZORConnect(menu_, SIGNAL(triggered(QAction *)), this, SLOT(onMenuHelpRequested(QAction *)));
}

bool QZORHelpButtonController::onHelpRequested()
{
    if (contexts_.isEmpty())
        return false;
    const QString &keyword = contexts_.first().first;
    if (keyword.isNull() || !QZORHelpAssistant::hasKeyword(keyword))
        return false;
    QZORHelpAssistant::instance().showHelp(keyword, true);
    return true;
}

bool QZORHelpButtonController::onMenuHelpRequested(QAction *action)
{
    // A null action gives -1 and is turned away by the range check.
    const int i = action ? action->data().toInt() : -1;
    if (i < 0 || i >= contexts_.size())
        return false;
    const QString &first = contexts_.at(i).first;
    // The help is asked first; only a text it does not know as a keyword is opened as a link.
    if (QZORHelpAssistant::hasKeyword(first)) {
        QZORHelpAssistant::instance().showHelp(first, true);
        return true;
    }
    return qzor::openLink(first);
}
