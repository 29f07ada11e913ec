/*
 * Builds menu actions that open a help topic, either from given texts or from a table of stock
 * topics. Both constructors end in setHelpContext, which stores the keyword and refreshes the
 * enabled state; a trigger then passes the stored keyword to the help assistant.
 */
#include "services/help/qzorhelpaction.h"

#include <qzorhelp/qzorhelpassistant.h>

namespace {

// The texts stay as untranslated literals, only marked for translation, because the table is built
// before a translator can be installed.
struct Topic
{
    const char *label;
    const char *statusTip;
    const char *keyword;
};

// Indexed by the value of CommonTopic, so entries must stay in the order of that enumeration;
// value 3, for example, picks the entry with "ls_index".
const Topic kTopics[] = {
    {QT_TRANSLATE_NOOP("QZORHelpAction", "ZOR &Transformers"), "", "yrx_index"},
    {QT_TRANSLATE_NOOP("QZORHelpAction", "ZOR &Readers and Writers"), "", "rw_index"},
    {QT_TRANSLATE_NOOP("QZORHelpAction", "ZOR C&oordinate Systems"), "", "ls_cs_index"},
    {QT_TRANSLATE_NOOP("QZORHelpAction", "ZOR &Loomstead"),
     QT_TRANSLATE_NOOP("QZORHelpAction", "Display ZOR Loomstead help"), "ls_index"},
    {QT_TRANSLATE_NOOP("QZORHelpAction", "ZOR &Vistrel"), "", "vt_index"},
    {QT_TRANSLATE_NOOP("QZORHelpAction", "ZOR &Quelvane"),
     QT_TRANSLATE_NOOP("QZORHelpAction", "Display ZOR Quelvane help"), "quelv_index"},
    {QT_TRANSLATE_NOOP("QZORHelpAction", "&Loomstead"), QT_TRANSLATE_NOOP("QZORHelpAction", "Display Loomstead help"),
     "ls_interop_index"},
    {QT_TRANSLATE_NOOP("QZORHelpAction", "&Transformers"), "", "yrx_index"},
    {QT_TRANSLATE_NOOP("QZORHelpAction", "&Readers and Writers"), "", "rw_index"},
    {QT_TRANSLATE_NOOP("QZORHelpAction", "C&oordinate Systems"), "", "ls_cs_index"},
};

QString translated(const char *text)
{
    return *text ? QZORHelpAction::tr(text) : QString();
}

} // namespace

QZORHelpAction::QZORHelpAction(const QString &text, const QString &statusTip, const QString &keyword, QObject *parent)
    : QZORAbstractTriggeredAction(text, QString(), parent)
{
    setShortcut(QKeySequence(Qt::Key_F1));
    setStatusTip(statusTip);
    setHelpContext(keyword);
}

QZORHelpAction::QZORHelpAction(CommonTopic topic, QObject *parent) : QZORAbstractTriggeredAction(QString(), parent)
{
    const int index = int(topic);
    // With ten entries, 0 to 9 pass; -1 or 10, which a cast can produce, goes to the else branch
    // instead of reading outside the table.
    if (index >= 0 && index < int(sizeof(kTopics) / sizeof(kTopics[0]))) {
        setText(translated(kTopics[index].label));
        setStatusTip(translated(kTopics[index].statusTip));
        setHelpContext(QString::fromLatin1(kTopics[index].keyword));
    } else {
        setHelpContext(QString());
    }
}

void QZORHelpAction::setHelpContext(const QString &keyword)
{
    keyword_ = keyword;
    // The keyword must be stored first, because the state is computed from it.
    updateState();
}

void QZORHelpAction::updateState()
{
    setEnabled(QZORHelpAssistant::hasKeyword(keyword_));
}

void QZORHelpAction::onTriggered()
{
    QZORHelpAssistant::instance().showHelp(keyword_, true);
}
