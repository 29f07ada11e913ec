#pragma once

#include "geometry/creator/qzorgeopage.h"

#include <QList>
#include <QStringList>

class QZORComboBox;
class QZORTableEdit;

// The page of a geometry kind given as a list of vertices (T: IZORLine, IZORPolygon,
// IZORTriangleStrip, IZORTriangleFan or IZORFace): an editable X, Y, Z table that always ends
// in an empty row; cells take C-locale numbers and a changed row fills its empty cells with 0.
// Only complete rows make vertices. Instantiated in its source file for the five kinds.
// GUI thread only.
template <class T>
class QZORGeoPageTE : public QZORGeoPage
{
public:
    explicit QZORGeoPageTE(QWidget *parent = nullptr);

    QString getXML() const override;
    bool setGeometry(const IZORGeometry *geometry) override;
    QString invalidNumber() const override;
    void set3d(int state) override;

    QZORTableEdit *table() const { return table_; }

protected:
    // A new geometry of the kind from n vertices (z null in 2D), or null; the arrays stay the
    // caller's.
    virtual IZORGeometry *createGeometry(int count, const double *x, const double *y, const double *z) const;
    // One row of X, Y and Z texts per vertex.
    virtual QList<QStringList> geometryToRows(const IZORGeometry *geometry) const;

private:
    QZORTableEdit *table_;
};

class IZORFace;

// The face's outline is closed by the engine as the curve-closing choice says.
class QZORFaceGeoPage : public QZORGeoPageTE<IZORFace>
{
    Q_OBJECT

public:
    explicit QZORFaceGeoPage(QWidget *parent = nullptr);

protected:
    IZORGeometry *createGeometry(int count, const double *x, const double *y, const double *z) const override;

private:
    QZORComboBox *closing_;
};
