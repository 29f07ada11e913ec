// The help viewer: shows the pages the help assistant of a host sends over the user's help
// socket. The window stays empty until the first message names a page or a home page, so
// "NO_HOME_LOAD" (the assistant's start argument) needs no handling of its own.
#include "helpviewerwindow.h"

#include "app/qzorqapp.h"

#include <QApplication>
#include <QFile>

int main(int argc, char **argv)
{
    createQApp(argc, argv, true);
    QApplication::setApplicationName(QStringLiteral("zorhelpapp"));
    int result = 0;
    {
        HelpViewerWindow window;
        // Tests follow what the viewer was sent through this file.
        const QString record = qEnvironmentVariable("QZOR_HELPAPP_RECORD");
        if (!record.isEmpty())
            window.setRecordFile(record);
        // Another viewer already answers: the host's message reaches that one.
        if (window.listen()) {
            window.show();
            result = QApplication::exec();
        }
    }
    destroyQApp();
    return result;
}
