#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <initializer_list>

class IZORArc;
class IZORGeometry;
class IZORGeometryTools;
class IZOROrientedArc;
class QGridLayout;
class QLabel;
class QZORDisclosureGroupBox;
class QZORDoubleValidator;
class QZORLineEdit;

// One geometry kind's page of the geometry creator: labelled fields (or a table) that getXML
// turns into an engine geometry and returns as its XML text, and that setGeometry fills back
// from a geometry of the page's kind. The page holds no geometry between calls: every one it
// makes goes through the session's geometry tools and is destroyed before getXML returns; a
// geometry given to setGeometry stays the caller's. Without an engine session there are no
// geometry tools: the page is then disabled and, once shown, says why below its fields, and
// getXML gives an empty text and setGeometry false. This base is also the page of the null
// geometry. GUI thread only.
class QZOREXT_EXPORT QZORGeoPage : public QWidget
{
    Q_OBJECT

public:
    explicit QZORGeoPage(QWidget *parent = nullptr);

    // The XML of the geometry the page describes; empty when the engine makes none.
    virtual QString getXML() const;
    // Fills the page from a geometry of its kind and returns true; false, with no field
    // changed, for null or another kind.
    virtual bool setGeometry(const IZORGeometry *geometry);
    // The first number text the page would use that is not a finite number (such as "1e999",
    // which reads as infinity); empty when every used number is one. Empty fields count as 0.
    virtual QString invalidNumber() const;

    // The text every page writes for a number: fixed notation with fifteen significant digits
    // and no trailing zeros ("nan" and "inf" for those values).
    static QString formatNumber(double value);

public Q_SLOTS:
    // Non-zero: the page works in 3D and shows its Z fields.
    virtual void set3d(int state);

protected:
    void showEvent(QShowEvent *event) override;

    bool is3d() const { return is3d_; }
    IZORGeometryTools *tools() const { return tools_; }
    QGridLayout *grid() const;

    // One labelled field in the next row of `grid` (the page's own when null), named "qle" +
    // key. A numeric field takes C-locale numbers, non-negative ones unless `negatives`, and
    // shows the hint "0" unless `hint` is not null.
    QZORLineEdit *addLineEdit(const QString &label, const QString &key, bool isZ, bool numeric = true,
                              const QString &hint = QString(), bool negatives = true, QGridLayout *grid = nullptr);
    // One numeric field of a page's table of fields; label and hint are translated in the
    // context of the page's class.
    struct NumberField
    {
        const char *label;
        const QString &key;
        const char *hint;
        bool isZ;
        bool negatives;
    };
    void addNumberFields(std::initializer_list<NumberField> fields, QGridLayout *grid = nullptr);
    // The number validator of the geometry fields and cells: C-locale numbers without group
    // separators, so "1,5" is refused and "1e3", ".5" and "-2.5" are numbers in any locale.
    static QZORDoubleValidator *makeNumberValidator(QObject *parent);
    // Keeps the fields at the top of the page.
    void addStretch();
    QZORLineEdit *field(const QString &key) const { return fields_.value(key); }
    // The field's number; 0 when empty or not a number.
    double value(const QString &key) const;
    bool isEmpty(const QString &key) const;
    void setValue(const QString &key, double value);
    // Writes a point's coordinates into three fields; a null z key skips z.
    void setValues(const QString &x, const QString &y, const QString &z, double vx, double vy, double vz);
    // Of the pages with radius fields: the "primary" radius (1 when empty) and the "secondary"
    // one (the primary when empty).
    void radii(double *primary, double *secondary) const;

    // The XML of a geometry the page made; destroys it. Null gives an empty text.
    QString toXML(IZORGeometry *geometry) const;

    // The "Transformation Matrix" group of the curve pages, on the grid's next row.
    void addTransformationMatrix();
    void addMatrixEdits();
    bool isTransformationChecked() const;
    // The 3x4 transformation the matrix edits give (row-major): the identity where they are
    // empty, and on a 2D page row 2 and column 2 always of the identity.
    void readTransformationMatrix(double matrix[12]) const;
    // Wraps the arc in an oriented arc with the page's transformation; the arc passes to the
    // call (and is destroyed when no oriented arc comes back). Clears `arc`.
    IZOROrientedArc *applyTransformation(IZORArc *&arc) const;
    // Writes rows 0 to 2 of a row-major 4x4 transformation (row 2 of the identity in 2D).
    void showTransformationMatrix(const double matrix[16]);
    // Checks, opens and fills the group, or on a geometry without a transformation unchecks it
    // and resets the edits, so that what is shown always is the geometry.
    void loadTransformation(const double *matrix);

    QZORDisclosureGroupBox *transformationGroup_ = nullptr;

private:
    IZORGeometryTools *tools_ = nullptr;
    QHash<QString, QZORLineEdit *> fields_;
    QList<QWidget *> zWidgets_;
    bool is3d_ = false;
    QLabel *unavailable_ = nullptr;
};
