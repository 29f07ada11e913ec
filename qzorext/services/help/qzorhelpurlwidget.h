#pragma once

#include "qzorext_export.h"

#include <QWidget>

class QSettings;
class QStandardItemModel;
class QZORCheckBox;
class QZORTableWidget;

// The help page of an options dialog: the configured help URLs in the order they are
// consulted (rows can be moved, not added, removed or edited) and the offline switch. Nothing
// is stored before saveSettings(), which writes the user's help configuration file and applies
// the order and the switch to the help engine. GUI thread only.
class QZOREXT_EXPORT QZORHelpUrlWidget : public QWidget
{
    Q_OBJECT

public:
    // The role that holds each row's URL.
    static const int kUrlRole = Qt::UserRole + 1;

    explicit QZORHelpUrlWidget(QWidget *parent = nullptr);

    QStringList data() const;
    void setData(const QStringList &urls);
    // Shows the installation's URLs (the default online URL among them) and clears the offline
    // switch, without storing them.
    void loadDefaults();
    bool modified() const;
    void saveSettings();

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void setUseOfflineHelp(int state);

private:
    void setupUi();
    bool storedOffline() const;

    QStandardItemModel *model_ = nullptr;
    QZORTableWidget *table_ = nullptr;
    QZORCheckBox *offline_ = nullptr;
    QSettings *settings_ = nullptr;
};
