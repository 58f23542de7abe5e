#pragma once

#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"
#include "cl/CL_Point.h"
#include "cl/CL_Timer.h"

class CL_GraphicContext;

// One cell of a picture grid: the marks at the seats (banker, ready, pass, ...), each a
// one-cell grid, and the GUI-XML element "imageflag".
class CLE_ImageFlag : public CL_GUIComponent {
public:
    explicit CLE_ImageFlag(CL_GUIComponent* parent);

    // The flag becomes one cell in size, keeping its top-left corner.
    void SetImage(const CL_Image& picture, int columns, int rows);
    // Cells are counted row by row from 0; one outside the grid draws nothing.
    void SetCell(int cell);
    int GetCell() const { return cell_; }
    const CL_Image& GetImage() const { return picture_; }
    // With a picture, one cell's centre lands on the point.
    void CenterAt(const CL_Point& point);
    // The flag hides itself once the timer expires; stopped until its owner starts it.
    CL_Timer& GetTimer() { return timer_; }

    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);

private:
    CL_Size CellSize() const;

    CL_Image picture_;
    int columns_ = 1;
    int rows_ = 1;
    int cell_ = 0;
    CL_Timer timer_;
};
