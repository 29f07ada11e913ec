// Linked into every test program (not through the support archive, which would leave it out as
// nothing refers to it): when the application object is made, help requests start going to the
// recorder, so no test reaches a real help viewer unless it asks for one.
#include "recordinghelpassistant.h"

#include <QCoreApplication>

namespace {
void recordHelpByDefault()
{
    RecordingHelpAssistant::installAsDefault();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(recordHelpByDefault)
