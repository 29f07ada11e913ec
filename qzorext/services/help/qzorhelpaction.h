#pragma once

#include "qzorext_export.h"

#include "widgets/actions/qzorabstracttriggeredaction.h"

// An action that opens one help topic in the help viewer; enabled while the help engine knows
// its keyword (refreshed when built, when the keyword changes and on updateState()). The stock
// topics of a Help menu come from CommonTopic. GUI thread only.
class QZOREXT_EXPORT QZORHelpAction : public QZORAbstractTriggeredAction
{
    Q_OBJECT

public:
    enum CommonTopic {
        ZORTransformers = 0,
        ZORReadersAndWriters = 1,
        ZORCoordinateSystems = 2,
        ZORLoomstead = 3,
        ZORVistrel = 4,
        ZORQuelvane = 5,
        Loomstead = 6,
        Transformers = 7,
        ReadersAndWriters = 8,
        CoordinateSystems = 9
    };

    // With the F1 shortcut.
    QZORHelpAction(const QString &text, const QString &statusTip, const QString &keyword, QObject *parent);
    // Without a shortcut. A value outside the enumeration gives an empty, disabled action.
    QZORHelpAction(CommonTopic topic, QObject *parent);

    QString helpContext() const { return keyword_; }

public Q_SLOTS:
    void updateState() override;

protected Q_SLOTS:
    void onTriggered() override;

protected:
    void setHelpContext(const QString &keyword);

private:
    QString keyword_;
};
