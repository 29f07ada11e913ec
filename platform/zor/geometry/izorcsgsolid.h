#pragma once

#include <zor/geometry/izorsolid.h>

// Two solids combined by a set operation.
class IZORCSGTreeReader;

class IZORCSGSolid : public IZORSolid
{
public:
    ~IZORCSGSolid() override = default;

    enum Operation : ZOR_Int32 { Union = 0, Intersection = 1, Difference = 2 };
    virtual ZOR_Int32 getOperation() const = 0;
    virtual const IZORGeometry *getLeftOperand() const = 0;
    virtual const IZORGeometry *getRightOperand() const = 0;
    // A 4x4 row-major matrix into the feature's system; the identity when there is none. Null
    // removes it.
    virtual ZOR_Boolean hasTransformation() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
    virtual void setTransformation(const ZOR_Real64 matrix[16]) = 0;
    // A reader of the operand tree, owned by the caller until released here; null on failure.
    virtual IZORCSGTreeReader *createTreeReader() const = 0;
    virtual void releaseTreeReader(IZORCSGTreeReader *reader) const = 0;
};

// The elements of a CSG solid's operand tree, depth first: a branch (a nested CSG solid, the
// root first) before its left subtree, the left subtree before the right. Valid while its solid
// lives.
class IZORCSGTreeReader
{
public:
    // The operators of a branch as the reader gives them.
    enum Operator : ZOR_Int32 { UnionOperator = 0, DifferenceOperator = 1, IntersectionOperator = 2 };

    virtual ~IZORCSGTreeReader() = default;

    // Moves to the next element; 0 when there is none.
    virtual ZOR_Boolean readNext() = 0;
    virtual ZOR_Boolean isBranch() const = 0;
    virtual ZOR_Int32 getOperator() const = 0;
    // Whether the element is the left or the right operand of its branch.
    virtual ZOR_Boolean isLeftLeaf() const = 0;
    virtual ZOR_Boolean isRightLeaf() const = 0;
    // The solid of a leaf, kept by the tree; null for a branch.
    virtual const IZORGeometry *getSolid() const = 0;
};
