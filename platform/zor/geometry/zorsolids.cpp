/*
 * Builds the solid geometries, passes their fields to GeometryIO and checks CSG solids and pipes
 * for validity. The constructors store what they are given and raise threeD; whether the values
 * make sense is left to checkValid. A CSG solid hands coordinate and part visits on to its two
 * operands. For reading, createTreeReader lays the operand tree out as a flat list, and the caller
 * steps through it with readNext before asking about the current element.
 */
#include <zor/geometry/zorsolids.h>

#include <zor/geometry/zorgeometryhelpers_p.h>

#include <algorithm>

namespace zor {

// ---- solids ----

BoxImpl::BoxImpl(double x0, double y0, double z0, double x1, double y1, double z1)
{
    // Sorting each axis by itself puts the minimum in the first triple and the maximum in the
    // second, as the size getters expect: (5, 0, 0) and (1, 2, 3) are stored as 1, 0, 0, 5, 2, 3.
    corners_ = {
        {std::min(x0, x1), std::min(y0, y1), std::min(z0, z1), std::max(x0, x1), std::max(y0, y1), std::max(z0, z1)}};
    threeD = true;
}

ExtrusionImpl::ExtrusionImpl(IZORSurface *base, double x, double y, double z) : OnePartGeom(base), v_{x, y, z}
{
    threeD = true;
}

void ExtrusionImpl::getExtrusionVector(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = v_[0];
    y = v_[1];
    z = v_[2];
}

void ExtrusionImpl::io(GeometryIO &io)
{
    io.child("base", part_);
    io.real("vectorX", v_[0]);
    io.real("vectorY", v_[1]);
    io.real("vectorZ", v_[2]);
}

void ExtrusionImpl::extentCoords(const CoordFn &fn) const
{
    // The swept shape spans the base and the base moved by the vector.
    extentCore(part_, [&](double &x, double &y, double &z) {
        // fn takes references, so it gets copies and cannot write into the base through them. A
        // NaN z counts as 0: with a vector z of 4 such a point yields the heights 0 and 4.
        double a = x, b = y, c = std::isnan(z) ? 0 : z;
        fn(a, b, c);
        double d = x + v_[0], e = y + v_[1], f = c + v_[2];
        fn(d, e, f);
    });
}

BRepSolidImpl::BRepSolidImpl(IZORSurface *outer)
{
    outer_.reset(outer);
    threeD = true;
}

CSGSolidImpl::CSGSolidImpl(qint32 op, IZORGeometry *left, IZORGeometry *right) : op_(op), left_(left), right_(right)
{
    threeD = true;
}

void CSGSolidImpl::io(GeometryIO &io)
{
    io.integer("operation", op_);
    io.child("left", left_);
    io.child("right", right_);
    ioTransformation(io);
}

namespace {

// The tree flattened depth first when the reader is made, without recursion: nesting as deep as
// the tree is costs no stack.
class CSGTreeReader : public IZORCSGTreeReader
{
public:
    explicit CSGTreeReader(const CSGSolidImpl &root)
    {
        struct Pending
        {
            const IZORGeometry *geometry;
            // Names the operand slot the element fills; branches carry it as well as solids.
            int side; // 0 the root, 1 left, 2 right
        };
        std::vector<Pending> stack{{&root, 0}};
        while (!stack.empty()) {
            const Pending at = stack.back();
            stack.pop_back();
            Element element;
            element.side = at.side;
            if (const auto *branch = geometryAs<IZORCSGSolid>(at.geometry)) {
                element.branch = true;
                element.op = viewOperator(branch->getOperation());
                // The stack is last in, first out, so the right operand goes in first and the
                // whole left subtree is listed before it. (A union B) minus C is listed as
                // difference, union, A, B, C.
                stack.push_back({branch->getRightOperand(), 2});
                stack.push_back({branch->getLeftOperand(), 1});
            } else {
                // Borrowed from the tree, so the solids must outlive the reader.
                element.solid = at.geometry;
            }
            elements_.push_back(element);
        }
    }

    ZOR_Boolean readNext() override
    {
        // At the end current_ is left alone, so the getters go on describing the last element.
        if (next_ >= elements_.size())
            return ZOR_FALSE;
        current_ = &elements_[next_++];
        return ZOR_TRUE;
    }
    ZOR_Boolean isBranch() const override { return current_ && current_->branch ? ZOR_TRUE : ZOR_FALSE; }
    // A solid's element keeps the default UnionOperator, and so does the answer before the first
    // readNext; ask isBranch first.
    ZOR_Int32 getOperator() const override { return current_ ? current_->op : UnionOperator; }
    ZOR_Boolean isLeftLeaf() const override { return current_ && current_->side == 1 ? ZOR_TRUE : ZOR_FALSE; }
    ZOR_Boolean isRightLeaf() const override { return current_ && current_->side == 2 ? ZOR_TRUE : ZOR_FALSE; }
    const IZORGeometry *getSolid() const override { return current_ ? current_->solid : nullptr; }

private:
    // The stored operation and the reader's operator are separate enumerations, hence the mapping
    // by name. An unknown code passes through unchanged.
    static ZOR_Int32 viewOperator(ZOR_Int32 operation)
    {
        switch (operation) {
        case IZORCSGSolid::Union:
            return UnionOperator;
        case IZORCSGSolid::Difference:
            return DifferenceOperator;
        case IZORCSGSolid::Intersection:
            return IntersectionOperator;
        default:
            return operation;
        }
    }

    struct Element
    {
        bool branch = false;
        ZOR_Int32 op = UnionOperator;
        int side = 0;
        const IZORGeometry *solid = nullptr;
    };
    std::vector<Element> elements_;
    size_t next_ = 0;
    // Points into elements_, which must not grow after the constructor or this pointer would
    // dangle.
    const Element *current_ = nullptr;
};

} // namespace

IZORCSGTreeReader *CSGSolidImpl::createTreeReader() const
{
    return new CSGTreeReader(*this);
}

void CSGSolidImpl::eachCoord(const CoordFn &fn)
{
    eachCore(left_, fn);
    eachCore(right_, fn);
}

void CSGSolidImpl::eachPartSlot(const std::function<void(GeomPtr &)> &fn)
{
    // The callback gets the owning slots by reference and can therefore replace an operand.
    fn(left_);
    fn(right_);
}

bool CSGSolidImpl::checkValid() const
{
    // The range test relies on Union being the lowest and Difference the highest operation value.
    return op_ >= Union && op_ <= Difference && as<IZORSolid>(left_) && as<IZORSolid>(right_);
}

PipeImpl::PipeImpl(IZORCurve *spine, double outer, double inner) : OnePartGeom(spine), outer_(outer), inner_(inner)
{
    threeD = true;
}

void PipeImpl::io(GeometryIO &io)
{
    io.child("spine", part_);
    io.real("outerRadius", outer_);
    io.real("innerRadius", inner_);
    ioTransformation(io);
}

bool PipeImpl::checkValid() const
{
    // Equal radii pass, as does an inner radius of 0; outer 5 with inner 6 fails. A NaN radius
    // fails too, since comparisons with it are false.
    return OnePartGeom::checkValid() && outer_ >= 0 && inner_ >= 0 && inner_ <= outer_;
}

} // namespace zor
