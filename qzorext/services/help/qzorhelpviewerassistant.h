#pragma once

#include "qzorext_export.h"

#include <qzorhelp/qzorhelpassistant.h>

// The help assistant of the help service: keywords are answered by the help engine, and help
// is shown by the help viewer program ("zorhelpapp"), started when it is to be brought to the
// front and is not running. It is the default behind QZORHelpAssistant::instance(), so the
// library's Help buttons, F1 keys and help actions reach it; install() makes it the process-wide
// one explicitly. GUI thread only; showing help
// blocks the caller while it waits for the viewer it started (processing events every 100 ms);
// a viewer that is not installed is logged at once and not waited for. A message goes only to
// a viewer of this user.
class QZOREXT_EXPORT QZORHelpViewerAssistant : public QZORHelpAssistant
{
    Q_OBJECT

public:
    // Makes the service's assistant (a child of the application object) the process-wide one,
    // once; later calls return the same one.
    static QZORHelpViewerAssistant *install();

    bool showHelp(const QString &keyword, bool bringToFront) override;
    bool showHelp(const QStringList &commands, bool bringToFront) override;
    // Tells a viewer that is already running to take the look the resource library's dark mode
    // says, as a viewer started now would be told on its command line. Starts nothing and waits
    // for nothing; hosts call it after switching their theme at run time.
    void updateViewerTheme();

protected:
    bool keywordExists(const QString &keyword) const override;

private:
    explicit QZORHelpViewerAssistant(QObject *parent);
};
