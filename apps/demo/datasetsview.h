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
    // Reads the dataset again.
    void refresh();

signals:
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

    QString dataset_;
    QString format_;
    QString shownName_;
    QLabel *status_;
    QTableWidget *table_;
    QList<QSharedPointer<QZORCommand>> commands_;
    int pending_ = 0;
    int failures_ = 0;
};

// The short name of the engine format whose file extensions match the path; empty if none does.
QString formatForFile(const QString &path);
// "GeoJSON Files (*.geojson *.json);;…" for every format the engine reads from files.
QString readableFileFilters();
