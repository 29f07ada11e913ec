/*
 * Logs how long a piece of work took, together with the labels stored by setInfo. Both logging
 * methods first ask the log manager whether the level is enabled, then read or restart the
 * inherited clock and pass the milliseconds to log(), which builds the line.
 */
#include "core/qzortime.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <qzorlog/qzorlogmanager.h>

QZORTime::QZORTime() = default;

void QZORTime::setInfo(QObject *object, const QString &id)
{
    className_.clear();
    // The name is copied as text, so the object need not outlive this call; null leaves it empty.
    if (object && object->metaObject())
        className_ = QString::fromLatin1(object->metaObject()->className());
    id_ = id;
}

QString QZORTime::className() const
{
    return className_;
}

// QZORTime is a QTime by its public contract, so it keeps QTime's stopwatch members, which Qt
// deprecates in favour of QElapsedTimer.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

void QZORTime::logElapsed(const QString &text)
{
    if (!levelEnabled())
        return;
    log(isValid() ? elapsed() : 0, text);
}

void QZORTime::logRestart(const QString &text)
{
    if (!levelEnabled())
        return;
    int milliseconds = 0;
    if (isValid())
        milliseconds = restart();
    else
        start();
    log(milliseconds, text);
}

QT_WARNING_POP

bool QZORTime::levelEnabled() const
{
    return QZORLogManager::instance()->isLogged(QZORLogLevel(level_), QString());
}

void QZORTime::log(int milliseconds, const QString &text) const
{
    // The number is right-aligned in six places, so 42 gets four leading spaces.
    QString line = QCoreApplication::translate("QZORTime", "TIME ELAPSED: %1 ms").arg(QString::number(milliseconds), 6);
    if (!className_.isEmpty())
        line += QStringLiteral(" | CLASS NAME = %1").arg(className_);
    if (!id_.isEmpty())
        line += QStringLiteral(" | ID = %1").arg(id_);
    if (!text.isEmpty())
        line += QStringLiteral(" | %1").arg(text);
    QZORLogManager::instance()->log(QZORLogLevel(level_), line, QStringLiteral("zorobj"));
}
