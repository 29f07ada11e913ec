#include "widgets/actions/qzorabstractzoomaction.h"

#include <QSet>

namespace {

// Appends the platform's bindings of a standard key that the list does not hold yet. The set of
// texts is made once before the scan, so a binding the platform lists twice comes twice.
void addPlatformBindings(QList<QKeySequence> &keys, QKeySequence::StandardKey standard)
{
    QSet<QString> present;
    for (const QKeySequence &key : qAsConst(keys))
        present.insert(key.toString(QKeySequence::PortableText));
    const QList<QKeySequence> platform = QKeySequence::keyBindings(standard);
    for (const QKeySequence &binding : platform)
        if (!present.contains(binding.toString(QKeySequence::PortableText)))
            keys.append(binding);
}

} // namespace

QZORAbstractZoomAction::QZORAbstractZoomAction(ZoomLevel level, QObject *parent)
    : QZORAbstractTriggeredAction(QString(), parent)
    , level_(level)
{
    QList<QKeySequence> keys;
    switch (level) {
    case ZoomIn:
        setText(tr("Zoom In"));
        keys << QKeySequence(QStringLiteral("Ctrl++")) << QKeySequence(QStringLiteral("Ctrl+="));
        addPlatformBindings(keys, QKeySequence::ZoomIn);
        break;
    case ZoomOut:
        setText(tr("Zoom Out"));
        keys << QKeySequence(QStringLiteral("Ctrl+-"));
        addPlatformBindings(keys, QKeySequence::ZoomOut);
        break;
    case DefaultZoom:
        setText(tr("Default Zoom"));
        keys << QKeySequence(QStringLiteral("Ctrl+0"));
        break;
    }
    setShortcuts(keys);
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void QZORAbstractZoomAction::onTriggered()
{
    doZoom();
}
