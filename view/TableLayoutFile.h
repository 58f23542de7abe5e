#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cl/CL_Point.h"

class TiXmlDocument;
class TiXmlElement;

// One of the table's layout files: named elements, each a point given as an offset from an
// anchor of the view (BasePoint 1 to 9) or from one of the file's own base points.
class TableLayoutFile {
public:
    struct OwnBasePoint {
        int id = 0;
        CL_Pointf point;
    };
    using OwnBasePoints = std::vector<OwnBasePoint>;

    TableLayoutFile();
    ~TableLayoutFile();

    // False when the file is missing, refused by the XML reader or not XML; the layout then
    // has no root and `Error` says why, naming the file.
    bool Load(const std::string& path);
    const std::string& Error() const { return error_; }
    // The document's first element, whatever its name; null without a loaded file.
    const TiXmlElement* Root() const;

    // The "OwnBasePoint" elements of "OwnBasePoints", in document order, each anchored to the
    // view when its BasePoint is 1 to 9; they never refer to one another.
    static OwnBasePoints ReadOwnBasePoints(const TiXmlElement* root, int width, int height);
    // The point of the first child element with that name: (0, 0) when there is none.
    // BasePoint 1 to 9 adds that anchor; any other adds the first own base point with that ID,
    // or nothing when none has it.
    static CL_Pointf Point(const TiXmlElement* root, const std::string& name, int width, int height,
                           const OwnBasePoints& ownBasePoints);
    // Adds the anchor of kind 1 to 9 of a view of width by height; other kinds add nothing.
    static void ApplyBasePoint(CL_Pointf& point, int anchorKind, int width, int height);
    // A layout point as whole pixels: floor(v + 0.5) for each coordinate.
    static CL_Point Round(const CL_Pointf& point);

private:
    std::unique_ptr<TiXmlDocument> document_;
    std::string error_;
};
