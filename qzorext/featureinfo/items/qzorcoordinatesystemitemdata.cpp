/*
 * Registers the item data's meta type once and returns the stored id afterwards.
 */
#include "featureinfo/items/qzorcoordinatesystemitemdata.h"

int QZORCoordinateSystemItemData::metaTypeId()
{
    static const int id = qRegisterMetaType<QZORCoordinateSystemItemData>("QZORCoordinateSystemItemData");
    return id;
}
