#pragma once

#include "qzorext_export.h"

#include <QObject>
#include <QSharedPointer>
#include <zor/zortypes.h>

class QZORCommand;

// Lives on the engine thread and runs each posted command there, one at a time.
class QZOREXT_EXPORT QZORCommandWorker : public QObject
{
    Q_OBJECT

public:
    QZORCommandWorker();

    bool event(QEvent *event) override;

    // The engine log file's message callback: a line goes to the running command when it
    // captures its log, else to the log manager.
    static void logFileCallBack(ZOR_MsgLevel level, const char *text);
};
