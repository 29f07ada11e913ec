#pragma once

#include "geometry/creator/qzorgeopage.h"

// The page of a clothoid: start point, elevations (3D only), start direction, curvatures at
// both ends and length, always made with a transformation (the identity while the group is
// unchecked). Values pass to the engine as typed. GUI thread only.
class QZORClothoidGeoPage : public QZORGeoPage
{
    Q_OBJECT

public:
    explicit QZORClothoidGeoPage(QWidget *parent = nullptr);
    QString getXML() const override;
    bool setGeometry(const IZORGeometry *geometry) override;
};
