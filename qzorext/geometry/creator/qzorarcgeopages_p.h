#pragma once

#include "geometry/creator/qzorgeopage.h"

class IZORArc;
class IZORPoint;
class QGridLayout;
class QZORComboBox;

// The four pages of an arc, one per way of defining it, each with the "Transformation Matrix"
// group that wraps the arc in an oriented arc when checked; and the page of the full ellipse.
// Angles and the bulge pass to the engine as typed. GUI thread only.

// What the arc pages share: the parameter box and taking back an arc or oriented arc of the
// page's definition kind.
class QZORArcGeoPageBase : public QZORGeoPage
{
    Q_OBJECT

public:
    QString getXML() const override;
    bool setGeometry(const IZORGeometry *geometry) override;

protected:
    QZORArcGeoPageBase(const QString &boxTitle, int definitionKind, QWidget *parent);
    // Called once the subclass has added its fields to the box.
    void finishLayout();
    QGridLayout *box() const { return box_; }
    // The point of three fields (2D or 3D by the page), or null.
    IZORPoint *makePoint(const QString &x, const QString &y, const QString &z) const;

    // The arc of the fields, or null; destroys what it made on failure.
    virtual IZORArc *createArc() const = 0;
    // Fills the fields from an arc of the page's definition kind.
    virtual void showArc(const IZORArc &arc) = 0;

private:
    QGridLayout *box_;
    int definitionKind_;
};

class QZORArcByCenterGeoPage : public QZORArcGeoPageBase
{
    Q_OBJECT

public:
    explicit QZORArcByCenterGeoPage(QWidget *parent = nullptr);

protected:
    IZORArc *createArc() const override;
    void showArc(const IZORArc &arc) override;
};

class QZORArcByCenterSEGeoPage : public QZORArcGeoPageBase
{
    Q_OBJECT

public:
    explicit QZORArcByCenterSEGeoPage(QWidget *parent = nullptr);

protected:
    IZORArc *createArc() const override;
    void showArc(const IZORArc &arc) override;
};

class QZORArcBy3GeoPage : public QZORArcGeoPageBase
{
    Q_OBJECT

public:
    explicit QZORArcBy3GeoPage(QWidget *parent = nullptr);

protected:
    IZORArc *createArc() const override;
    void showArc(const IZORArc &arc) override;
};

class QZORArcByBulgeGeoPage : public QZORArcGeoPageBase
{
    Q_OBJECT

public:
    explicit QZORArcByBulgeGeoPage(QWidget *parent = nullptr);

protected:
    IZORArc *createArc() const override;
    void showArc(const IZORArc &arc) override;
};

class QZOREllipseGeoPage : public QZORGeoPage
{
    Q_OBJECT

public:
    explicit QZOREllipseGeoPage(QWidget *parent = nullptr);
    QString getXML() const override;
    bool setGeometry(const IZORGeometry *geometry) override;

private:
    QZORComboBox *orientation_;
};
