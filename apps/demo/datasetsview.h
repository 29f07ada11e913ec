#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QTableWidget;
class QZORCommand;
class QZORReaderCommand;
struct QZORReadAllSchemaCommandSchema;

// One dataset as the engine sees it: its feature types, how many features each holds, their
// extent and coordinate system, all read by commands on the engine worker thread. The view
// fills its table as the answers arrive and holds the property "ready" until they are all in.
class DatasetsView : public QWidget
{
    Q_OBJECT

public:
    DatasetsView(const QString &dataset, const QString &format, QWidget *parent = nullptr);

    QString dataset() const { return dataset_; }
    QString format() const { return format_; }
    // Whether commands of the view are still on their way.
    bool busy() const { return pending_ > 0; }
    // Fits the table's columns and rows to their contents again, as after a change of font.
    void refit();
    // Reads the dataset again.
    void refresh();
    // Opens the features, the statistics or the table of a feature type in a window of its own.
    enum Show { Features, Statistics, Table };
    void openType(Show what, const QString &featureType);

Q_SIGNALS:
    // What the view reports as it reads, for a status bar.
    void statusMessage(const QString &text);

private:
    void readSchema();
    void showSchemas(const QList<QZORReadAllSchemaCommandSchema> &schemas);
    void readBound(int row, const QString &featureType);
    void configure(QZORReaderCommand &command) const;
    void post(const QSharedPointer<QZORCommand> &command);
    void setCell(int row, int column, const QString &text, Qt::Alignment alignment = Qt::AlignRight);
    void report(const QString &text);
    void finish(const QString &text);
    void showMenu(const QPoint &position);
    QStringList featureTypes() const;

    QString dataset_;
    QString format_;
    QString shownName_;
    QLabel *status_;
    QTableWidget *table_;
    QList<QSharedPointer<QZORCommand>> commands_;
    int pending_ = 0;
    int failures_ = 0;
};

// The windows a feature type opens, in the application's current theme; the caller owns them.
// One feature at a time in the feature view, from the first on.
QWidget *createDemoFeatureWindow(const QString &dataset, const QString &format, const QStringList &types,
                                 const QString &type);
QWidget *createDemoStatisticsWindow(const QString &dataset, const QString &format);
// The attributes of the type's first features, one row each.
QWidget *createDemoFeatureTable(const QString &dataset, const QString &format, const QString &type);

// The short name of the engine format whose file extensions match the path; empty if none does.
QString formatForFile(const QString &path);
// "All supported files (…);;GeoJSON Files (*.geojson *.json);;…;;All files (*)": every format the
// engine reads from files, first all of them in one.
QString readableFileFilters();
