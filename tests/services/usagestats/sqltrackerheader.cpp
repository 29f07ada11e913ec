// The installed tracker header in a unit of its own, first and alone: it needs no other header
// before it (the submitter it hands out included).
#include "services/usagestats/qzorsqlstatisticstracker.h"

bool sqlTrackerHasSubmitter()
{
    QZORStatisticsSubmitter *submitter = QZORSqlStatisticsTracker::statisticsTracker()->submitter();
    return submitter != nullptr;
}
