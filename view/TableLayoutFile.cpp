/*
 * Loads one layout XML document and resolves named points from it. Load must succeed before Root
 * returns an element; the static readers take that root together with the view's width and height.
 * A caller reads the file's own base points once with ReadOwnBasePoints and passes them to each
 * Point call. Point adds either a view anchor or one of those base points to the element's offset,
 * and Round turns the result into pixels.
 */
#include "view/TableLayoutFile.h"

#include <tinyxml.h>

#include <cmath>

#include "core/XmlDocumentFile.h"
#include "view/ViewAnchor.h"

namespace {

constexpr int FirstAnchor = 1;
constexpr int LastAnchor = 9;

// An attribute that is not there counts as 0.
int IntAttribute(const TiXmlElement& element, const char* name)
{
    int value = 0;
    element.QueryIntAttribute(name, &value);
    return value;
}

float RealAttribute(const TiXmlElement& element, const char* name)
{
    double value = 0.0;
    element.QueryDoubleAttribute(name, &value);
    return static_cast<float>(value);
}

bool IsAnchor(int kind)
{
    return kind >= FirstAnchor && kind <= LastAnchor;
}

} // namespace

TableLayoutFile::TableLayoutFile() = default;
TableLayoutFile::~TableLayoutFile() = default;

bool TableLayoutFile::Load(const std::string& path)
{
    // Dropped first, so a failed load leaves no root instead of the previous file's.
    document_.reset();
    auto document = std::make_unique<TiXmlDocument>();
    if (!XmlDocumentFile::Load(path, XmlDocumentFile::Encoding::Detect, *document, error_))
        return false;
    // A file that was read can still hold an XML parse error; that error becomes a message naming
    // the file.
    if (const std::string failure = XmlDocumentFile::Failure(*document); !failure.empty()) {
        error_ = "XML error in " + path + ": " + failure;
        return false;
    }
    error_.clear();
    // The document is kept only once it has passed both checks.
    document_ = std::move(document);
    return true;
}

const TiXmlElement* TableLayoutFile::Root() const
{
    return document_ ? document_->RootElement() : nullptr;
}

TableLayoutFile::OwnBasePoints TableLayoutFile::ReadOwnBasePoints(const TiXmlElement* root, int width, int height)
{
    OwnBasePoints points;
    const TiXmlElement* list = root != nullptr ? root->FirstChildElement("OwnBasePoints") : nullptr;
    if (list == nullptr)
        return points;
    for (const TiXmlElement* each = list->FirstChildElement("OwnBasePoint"); each != nullptr;
         each = each->NextSiblingElement("OwnBasePoint")) {
        // Own base points accept fractional offsets, while Point reads an element's offsets as
        // whole numbers.
        CL_Pointf point(RealAttribute(*each, "OffX"), RealAttribute(*each, "OffY"));
        // A BasePoint outside 1 to 9 leaves the offset as it was read.
        ApplyBasePoint(point, IntAttribute(*each, "BasePoint"), width, height);
        points.push_back({IntAttribute(*each, "ID"), point});
    }
    return points;
}

CL_Pointf TableLayoutFile::Point(const TiXmlElement* root, const std::string& name, int width, int height,
                                 const OwnBasePoints& ownBasePoints)
{
    const TiXmlElement* element = root != nullptr ? root->FirstChildElement(name.c_str()) : nullptr;
    if (element == nullptr)
        return {};
    CL_Pointf point(static_cast<float>(IntAttribute(*element, "OffX")),
                    static_cast<float>(IntAttribute(*element, "OffY")));
    const int basePoint = IntAttribute(*element, "BasePoint");
    // An anchor kind is checked first, so Point never uses an own base point whose ID is 1 to 9.
    if (IsAnchor(basePoint)) {
        ApplyBasePoint(point, basePoint, width, height);
        return point;
    }
    // Example: OffX 10, OffY -5 and BasePoint 20, with own base point 20 at (300, 40), give (310,
    // 35).
    for (const OwnBasePoint& own : ownBasePoints) {
        if (own.id == basePoint) {
            point.x += own.point.x;
            point.y += own.point.y;
            break;
        }
    }
    return point;
}

void TableLayoutFile::ApplyBasePoint(CL_Pointf& point, int anchorKind, int width, int height)
{
    if (!IsAnchor(anchorKind))
        return;
    const CL_Point anchor = ViewAnchorPoint(anchorKind, width, height);
    point.x += static_cast<float>(anchor.x);
    point.y += static_cast<float>(anchor.y);
}

CL_Point TableLayoutFile::Round(const CL_Pointf& point)
{
    // Halves round upward: 2.5 gives 3 and -1.5 gives -1.
    return {static_cast<int>(std::floor(point.x + 0.5f)), static_cast<int>(std::floor(point.y + 0.5f))};
}
