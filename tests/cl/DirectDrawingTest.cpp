// Pictures and texts drawn by the library's own fast paths (opaque spans copied, the clear
// and hidden parts skipped, shaped texts reused) give the pixels the painter gives.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "ClTestSupport.h"
#include "cl/CL_CachedLayer.h"
#include "cl/CL_Font.h"
#include "cl/CL_Image.h"

using cl_test::Gui;

namespace {

// The card sheet holds two cards side by side, 80x50 in all.
constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr int kCardWidth = 40;
constexpr int kCardHeight = 50;

// Opaque, with a different colour on every pixel.
QImage Background()
{
    // Red follows x and green falls with y, so any shifted, skipped or overwritten pixel changes
    // the comparison.
    return cl_test::PaintedPicture(kWidth, kHeight, QImage::Format_RGB32,
                                   [](int x, int y) { return qRgb(x, 255 - y, (x * y) % 256); });
}

// Two cards side by side with antialiased rounded corners and a soft shadow down the right
// edge (no row is opaque throughout); the first also has a band with every alpha from 0 to
// 255 (premultiplied colours included) and a hole.
QImage CardSheet()
{
    // Non-premultiplied, so setPixel below stores straight alpha; the painter references use a
    // premultiplied copy.
    QImage sheet(2 * kCardWidth, kCardHeight, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int card = 0; card < 2; ++card) {
        painter.setBrush(card == 0 ? QColor(250, 250, 240) : QColor(200, 30, 30));
        painter.setPen(QColor(20, 20, 120));
        // Offset by half a pixel and shrunk by one so the one-pixel pen lies on pixel centres
        // inside the card.
        painter.drawRoundedRect(QRectF(card * kCardWidth + 0.5, 0.5, kCardWidth - 1, kCardHeight - 1), 6, 6);
    }
    painter.end();
    for (int card = 0; card < 2; ++card) {
        // Overwrites the last column of each card (x = 39 and 79) with translucent black.
        for (int y = 0; y < kCardHeight; ++y) sheet.setPixel((card + 1) * kCardWidth - 1, y, qRgba(0, 0, 0, 70));
    }
    // 256 pixels in 8 rows of 32 from (4,20): i = 0 at (4,20) with alpha 0, i = 255 at (35,27)
    // with alpha 255.
    for (int i = 0; i < 256; ++i) sheet.setPixel(4 + i % 32, 20 + i / 32, qRgba(255 - i, i, 77, i));
    for (int y = 30; y < 34; ++y) {
        // The hole covers x 10..29, y 30..33 of the first card, fully transparent.
        for (int x = 10; x < 30; ++x) sheet.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    return sheet;
}

// What the painter alone draws into a black window.
QImage PainterResult(const std::function<void(QPainter&)>& draw)
{
    // Filled black because where nothing opaque is drawn the window is expected to show black.
    QImage reference(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::black);
    QPainter painter(&reference);
    draw(painter);
    return reference;
}

// Draws into a GUI as the table does: a background, then cards in a component.
struct Scene {
    // The root draws the whole background at every render, under the cards' component.
    Scene() { gui.root->func_render().set([this](CL_GraphicContext& gc, const CL_Rect&) { background.draw(gc, 0, 0); }); }

    CL_GUIComponent* add_cards(const CL_Rect& geometry, std::function<void(CL_GraphicContext&)> draw)
    {
        auto* cards = new CL_GUIComponent(gui.root);
        cards->set_geometry(geometry);
        // draw is copied into the render callback, so the caller's std::function need not outlive
        // this call.
        cards->func_render().set([draw](CL_GraphicContext& gc, const CL_Rect&) { draw(gc); });
        return cards;
    }

    Gui gui{kWidth, kHeight};
    CL_Image background{Background()};
    CL_Image sheet{CardSheet()};
};

const QImage& PremultipliedSheet()
{
    // Converted once on first use and shared by every reference drawing.
    static const QImage sheet = CardSheet().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return sheet;
}

} // namespace

TEST(ClDirectDrawing, CardsOverABackgroundGiveThePaintersPixels)
{
    struct Case {
        const char* name;
        CL_Rect component;
        CL_Point first_card;
        int cards;
        int step;
    };
    // Rows with a step narrower than a card overlap translucent edges; negative first positions
    // and windows past 200x100 make the component and window clip the cards.
    const Case cases[] = {
        {"one card", CL_Rect(10, 10, 60, 70), CL_Point(3, 4), 1, 0},
        {"overlapping row", CL_Rect(20, 5, 190, 95), CL_Point(0, 10), 6, 15},
        {"row cut by the component", CL_Rect(30, 30, 100, 60), CL_Point(-10, -8), 5, 12},
        {"row running out of the window", CL_Rect(150, 70, 200, 100), CL_Point(0, 0), 4, 20},
        {"cards stacked downwards", CL_Rect(100, 0, 160, 100), CL_Point(5, -20), 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const auto card_at = [&c](int i) {
            // Step 0 means stacking downwards 18 pixels apart: in the last case card 2 lands at
            // (5,-20+36) = (5,16).
            const int down = c.step == 0 ? i * 18 : 0;
            return c.first_card + CL_Point(i * c.step, down);
        };
        scene.add_cards(c.component, [&](CL_GraphicContext& gc) {
            for (int i = 0; i < c.cards; ++i) {
                // Even cards show the first face and odd cards the second.
                const CL_Rect face(CL_Point((i % 2) * kCardWidth, 0), CL_Size(kCardWidth, kCardHeight));
                scene.sheet.draw(gc, face, CL_Rect(card_at(i), face.get_size()));
            }
        });
        // The test requires that a render actually took place.
        ASSERT_TRUE(scene.gui.manager.render_windows());
        const QImage expected = PainterResult([&](QPainter& painter) {
            painter.drawImage(0, 0, Background());
            // The component's rect clips the reference just as the component clips its own
            // drawing.
            painter.setClipRect(c.component.left, c.component.top, c.component.get_width(), c.component.get_height());
            for (int i = 0; i < c.cards; ++i) {
                // Card positions are in component coordinates, so the reference adds the
                // component's top-left.
                const CL_Point at = card_at(i) + c.component.get_top_left();
                painter.drawImage(QPoint(at.x, at.y), PremultipliedSheet(), QRect((i % 2) * kCardWidth, 0, kCardWidth, kCardHeight));
            }
        });
        // Exact equality: the fast paths must match the painter pixel for pixel.
        EXPECT_TRUE(scene.gui.display.get_back_buffer() == expected);
    }
}

namespace {

// Uses a's size for both images and returns the largest absolute difference of any channel at any
// pixel, 0 when identical.
int MaxChannelDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}

} // namespace

// A component that keeps its drawing in a picture shows what it draws in place, up to a
// rounding step where its own translucent pixels overlap, and paints again (and tells again
// what it covers) only when it asks for a repaint itself or changes size.
TEST(ClDirectDrawing, RenderCachedRowIsDrawnInPlaceAfterAChangeAndFromItsPictureWhileUnchanged)
{
    int first_face = 0;
    int paints = 0;
    const auto add_row = [&](Scene& scene, bool cached) {
        CL_GUIComponent* row = scene.add_cards(CL_Rect(20, 5, 190, 95), [&, cached](CL_GraphicContext& gc) {
            // Only paints of the cached row are counted, so the reference scenes built by in_place
            // leave paints alone.
            paints += cached ? 1 : 0;
            for (int i = 0; i < 6; ++i) {
                // first_face swaps which face even and odd cards show, so changing it changes the
                // row's picture.
                const CL_Rect face(CL_Point(((i + first_face) % 2) * kCardWidth, 0), CL_Size(kCardWidth, kCardHeight));
                scene.sheet.draw(gc, face, CL_Rect(CL_Point(i * 15, 10 + i % 3), face.get_size()));
            }
        });
        row->set_render_cached(cached);
        return row;
    };
    const auto in_place = [&] {
        Scene scene;
        add_row(scene, false);
        scene.gui.manager.render_windows();
        // Copied because the scene and its back buffer end with the lambda.
        return scene.gui.display.get_back_buffer().copy();
    };
    Scene scene;
    CL_GUIComponent* row = add_row(scene, true);
    int cover_asked = 0;
    // Counts how often the cached row is asked what it covers.
    row->func_opaque_cover().set([&](std::vector<CL_Rect>&) { ++cover_asked; });
    const auto draw_table_again = [&] {
        scene.gui.root->request_repaint();
        scene.gui.manager.render_windows();
    };

    scene.gui.manager.render_windows();
    EXPECT_EQ(paints, 1);
    // The first render paints the row straight into the window, matching the uncached row exactly.
    EXPECT_EQ(MaxChannelDifference(scene.gui.display.get_back_buffer(), in_place()), 0);
    draw_table_again();
    EXPECT_EQ(paints, 2) << "drawn again unchanged: painted into its picture";
    // The second paint goes into the picture, which is then blended, so up to one step of rounding
    // is allowed.
    EXPECT_LE(MaxChannelDifference(scene.gui.display.get_back_buffer(), in_place()), 1);
    draw_table_again();
    scene.gui.manager.invalidate(CL_Rect(50, 20, 120, 60));
    scene.gui.manager.render_windows();
    // A partial invalidation after an unchanged repaint is served from the picture without
    // painting.
    EXPECT_EQ(paints, 2) << "drawn from the picture";
    // Across the four renders so far the cover was asked only once.
    EXPECT_EQ(cover_asked, 1);
    EXPECT_LE(MaxChannelDifference(scene.gui.display.get_back_buffer(), in_place()), 1);

    first_face = 1;
    // The row asks for a repaint itself, so the next render paints it again and asks its cover
    // again.
    row->request_repaint();
    scene.gui.manager.render_windows();
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(cover_asked, 2);
    EXPECT_EQ(MaxChannelDifference(scene.gui.display.get_back_buffer(), in_place()), 0);
    draw_table_again();
    EXPECT_EQ(paints, 4);
    EXPECT_LE(MaxChannelDifference(scene.gui.display.get_back_buffer(), in_place()), 1);

    // The width shrinks from 170 to 130, and a size change forces another paint.
    row->set_geometry(CL_Rect(20, 5, 150, 95));
    scene.gui.manager.render_windows();
    EXPECT_EQ(paints, 5);
}

TEST(ClDirectDrawing, TransparentCornerAndHoleKeepTheBackground)
{
    Scene scene;
    scene.add_cards(CL_Rect(50, 20, 90, 70), [&](CL_GraphicContext& gc) {
        scene.sheet.draw(gc, CL_Rect(0, 0, kCardWidth, kCardHeight), CL_Rect(0, 0, kCardWidth, kCardHeight));
    });
    scene.gui.manager.render_windows();
    const QImage background = Background();
    // Window (50,20) is sheet (0,0), outside the rounded corner.
    EXPECT_EQ(scene.gui.pixel(50, 20), background.pixel(50, 20));   // the corner
    // Window (70,51) is sheet (20,31), inside the hole.
    EXPECT_EQ(scene.gui.pixel(70, 51), background.pixel(70, 51));   // the hole
    // Window (70,60) is sheet (20,40), on the opaque face.
    EXPECT_EQ(scene.gui.pixel(70, 60), qRgb(250, 250, 240));        // the face
}

TEST(ClDirectDrawing, WhatIsDrawnLaterLiesAboveAPictureAndBelowTheNextOne)
{
    Scene scene;
    const CL_Rect face(0, 0, kCardWidth, kCardHeight);
    scene.add_cards(CL_Rect(0, 0, kWidth, kHeight), [&](CL_GraphicContext& gc) {
        scene.sheet.draw(gc, face, CL_Rect(CL_Point(10, 10), face.get_size()));
        // The fill lands between the two cards in drawing order.
        CL_Draw::fill(gc, CL_Rect(20, 20, 30, 30), CL_Color(0, 0, 255));
        scene.sheet.draw(gc, face, CL_Rect(CL_Point(25, 25), face.get_size()));
    });
    scene.gui.manager.render_windows();
    // (22,22) is inside the fill and the first card but left of the second card, which starts at
    // 25.
    EXPECT_EQ(scene.gui.pixel(22, 22), qRgb(0, 0, 255));
    // (28,28) is under the second card, which hides the fill drawn before it.
    EXPECT_EQ(scene.gui.pixel(28, 28), qRgb(250, 250, 240));
    // (15,40) is sheet (5,30) of the first card, left of the hole.
    EXPECT_EQ(scene.gui.pixel(15, 40), qRgb(250, 250, 240));
}

TEST(ClDirectDrawing, RepaintedAreaIsBlackWhereNoOpaquePictureCoversIt)
{
    Gui gui;
    // Covers x 0..49 only; the translucent picture covers x 100..149, and x 50..99 is left
    // uncovered.
    const CL_Image partial(cl_test::SolidPicture(50, 100, qRgb(255, 0, 0)));
    const CL_Image translucent(cl_test::SolidPicture(50, 100, qRgba(0, 255, 0, 128)));
    bool drawn = true;
    gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) {
        if (!drawn) return;
        partial.draw(gc, 0, 0);
        translucent.draw(gc, 100, 0);
    });
    // The old frame is white so that an unrepainted pixel can be told from a black one.
    CL_Draw::fill(gui.display.get_gc(), CL_Rect(0, 0, 200, 100), CL_Color(255, 255, 255));
    gui.manager.render_windows();
    EXPECT_EQ(gui.pixel(10, 10), qRgb(255, 0, 0));
    // Not covered by any opaque picture, so the repainted area is black rather than the old white.
    EXPECT_EQ(gui.pixel(75, 10), qRgb(0, 0, 0));
    // Green at alpha 128 over black gives about 128 green.
    EXPECT_NEAR(qGreen(gui.pixel(110, 10)), 128, 1); // over black, not over the old white
    EXPECT_EQ(qRed(gui.pixel(110, 10)), 0);
    drawn = false;
    gui.root->request_repaint();
    gui.manager.render_windows();
    // With nothing drawn the whole repaint is black, even where the red picture was.
    EXPECT_EQ(gui.pixel(10, 10), qRgb(0, 0, 0));
}

TEST(ClDirectDrawing, TextGivesThePaintersPixels)
{
    // Latin digits, Chinese characters, kerning pairs and a ligature, and card suit symbols.
    const char* const texts[] = {"Player 1: 1234", "玩家 积分: -85", "AVAVA Wo Ty fi", "庄家 ♠♥♣♦ 10"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Scene scene;
        Gui& gui = scene.gui;
        const CL_Font font(gui.display.get_gc(), "宋体", 16);
        // Frame 0 shapes the texts, frame 1 draws them again from what was shaped.
        for (int frame = 0; frame < 2; ++frame) { // rendered, then reused
            gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) {
                scene.background.draw(gc, 0, 0);
                font.draw_text(gc, 7.0f, 30.0f, text, CL_Colorf(1.0f, 1.0f, 0.0f));
                // A fractional x and a half-transparent colour check subpixel placement and
                // blending.
                font.draw_text(gc, 12.5f, 70.0f, text, CL_Colorf(0.2f, 0.9f, 1.0f, 0.5f));
            });
            gui.root->request_repaint();
            gui.manager.render_windows();
            // The Song face's space is an en space, half a Chinese character wide.
            const QString song = QString::fromUtf8(text).replace(QLatin1Char(' '), QChar(0x2002));
            const QImage expected = PainterResult([&](QPainter& painter) {
                painter.drawImage(0, 0, Background());
                painter.setFont(font.get_qfont());
                painter.setPen(QColor(255, 255, 0));
                painter.drawText(QPointF(7.0, 30.0), song);
                QColor faded;
                // setRgbF gives the painter the same float colour the library receives.
                faded.setRgbF(0.2f, 0.9f, 1.0f, 0.5f);
                painter.setPen(faded);
                painter.drawText(QPointF(12.5, 70.0), song);
            });
            EXPECT_TRUE(gui.display.get_back_buffer() == expected);
        }
    }
}

// The layer holds a translucent picture over an opaque one; drawn from the cache it gives the
// pixels that painting it in place gives, whole or in part, and is painted once per size.
TEST(ClDirectDrawing, CachedLayerGivesThePaintersPixelsAndIsPaintedOncePerSize)
{
    Scene scene;
    CL_CachedLayer layer;
    int paints = 0;
    // Captured by reference, so changing it later changes the size asked of the layer.
    CL_Size size(kWidth, kHeight);
    const CL_Image translucent(cl_test::SolidPicture(60, 40, qRgba(0, 90, 200, 100)));
    scene.gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) {
        layer.draw(gc, size, [&](CL_GraphicContext& painted) {
            ++paints;
            scene.background.draw(painted, 0, 0);
            translucent.draw(painted, 30, 20);
            scene.sheet.draw(painted, CL_Rect(0, 0, kCardWidth, kCardHeight), CL_Rect(120, 30, 160, 80));
        });
    });
    const QImage expected = PainterResult([&](QPainter& painter) {
        painter.drawImage(0, 0, Background());
        painter.drawImage(30, 20, translucent.get_picture());
        painter.drawImage(QPoint(120, 30), PremultipliedSheet(), QRect(0, 0, kCardWidth, kCardHeight));
    });
    // The first render paints the layer and draws it; the partial invalidation after it must match
    // without painting again.
    scene.gui.manager.render_windows();
    EXPECT_TRUE(scene.gui.display.get_back_buffer() == expected);
    scene.gui.manager.invalidate(CL_Rect(40, 25, 130, 60));
    scene.gui.manager.render_windows();
    EXPECT_TRUE(scene.gui.display.get_back_buffer() == expected);
    EXPECT_EQ(paints, 1);
    // A new size makes the layer paint again at the next render.
    size = CL_Size(kWidth / 2, kHeight);
    scene.gui.root->request_repaint();
    scene.gui.manager.render_windows();
    EXPECT_EQ(paints, 2);
    // The layer is only half as wide now and nothing else draws, so the right half is black.
    EXPECT_EQ(scene.gui.pixel(kWidth / 2 + 5, 50), qRgb(0, 0, 0));
}

namespace {

// A cached layer drawn by the root (a background with a translucent picture over it) and
// rows of cards in components that tell what they cover.
struct LayerScene {
    LayerScene()
    {
        gui.root->func_render().set([this](CL_GraphicContext& gc, const CL_Rect&) {
            // Paints the layer with the same background and translucent picture that Expected
            // draws.
            layer.draw(gc, CL_Size(kWidth, kHeight), [this](CL_GraphicContext& painted) {
                background.draw(painted, 0, 0);
                translucent.draw(painted, 30, 20);
            });
        });
    }

    // `cards` cards of the first face, `step` apart, from `first` in a component at `geometry`.
    CL_GUIComponent* add_row(CL_GUIComponent* parent, const CL_Rect& geometry, const CL_Point& first, int cards, int step)
    {
        auto* row = new CL_GUIComponent(parent);
        row->set_geometry(geometry);
        const CL_Rect face(0, 0, kCardWidth, kCardHeight);
        row->func_render().set([=, this](CL_GraphicContext& gc, const CL_Rect&) {
            for (int i = 0; i < cards; ++i) sheet.draw(gc, face, CL_Rect(first + CL_Point(i * step, 0), face.get_size()));
        });
        // Reports each card's opaque core, moved to where render draws that card, in the row's
        // coordinates.
        row->func_opaque_cover().set([=, this](std::vector<CL_Rect>& rects) {
            for (int i = 0; i < cards; ++i)
                rects.push_back(sheet.get_opaque_core(face).translated(first + CL_Point(i * step, 0)));
        });
        return row;
    }

    static QImage Expected(const std::function<void(QPainter&)>& cards)
    {
        return PainterResult([&](QPainter& painter) {
            painter.drawImage(0, 0, Background());
            painter.drawImage(30, 20, cl_test::SolidPicture(60, 40, qRgba(0, 90, 200, 100)));
            cards(painter);
        });
    }

    static void PaintRow(QPainter& painter, const CL_Rect& geometry, const CL_Point& first, int cards, int step)
    {
        // Saved and restored so that one row's clip does not reach later drawing.
        painter.save();
        painter.setClipRect(geometry.left, geometry.top, geometry.get_width(), geometry.get_height());
        for (int i = 0; i < cards; ++i) {
            const CL_Point at = geometry.get_top_left() + first + CL_Point(i * step, 0);
            painter.drawImage(QPoint(at.x, at.y), PremultipliedSheet(), QRect(0, 0, kCardWidth, kCardHeight));
        }
        painter.restore();
    }

    Gui gui{kWidth, kHeight};
    CL_CachedLayer layer;
    CL_Image background{Background()};
    CL_Image translucent{cl_test::SolidPicture(60, 40, qRgba(0, 90, 200, 100))};
    CL_Image sheet{CardSheet()};
};

} // namespace

// The layer is not written under the cards' opaque cores; what shows is what the painter
// gives, whatever part is repainted and wherever the rows are cut.
TEST(ClDirectDrawing, CachedLayerLeftOutUnderCardsGivesThePaintersPixels)
{
    struct Case {
        const char* name;
        CL_Rect row;
        CL_Point first;
        int cards;
        CL_Rect repainted;
    };
    const Case cases[] = {
        {"overlapping row", CL_Rect(20, 5, 190, 95), CL_Point(0, 10), 6, CL_Rect(0, 0, kWidth, kHeight)},
        {"row cut by its component", CL_Rect(30, 30, 100, 60), CL_Point(-10, -8), 5, CL_Rect(0, 0, kWidth, kHeight)},
        {"row running out of the window", CL_Rect(150, 70, 200, 100), CL_Point(0, 0), 4, CL_Rect(0, 0, kWidth, kHeight)},
        {"part repainted", CL_Rect(20, 5, 190, 95), CL_Point(0, 10), 6, CL_Rect(45, 25, 120, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerScene scene;
        scene.add_row(scene.gui.root, c.row, c.first, c.cards, 15);
        const QImage expected =
            LayerScene::Expected([&](QPainter& painter) { LayerScene::PaintRow(painter, c.row, c.first, c.cards, 15); });
        // Renders once to fill the layer, then repaints only c.repainted before comparing.
        scene.gui.manager.render_windows();
        scene.gui.manager.invalidate(c.repainted);
        scene.gui.manager.render_windows();
        EXPECT_TRUE(scene.gui.display.get_back_buffer() == expected);
    }
}

// Only what is painted after the layer and shown counts: a hidden row, and a row painted
// before a component that draws the layer, leave the layer whole.
TEST(ClDirectDrawing, CachedLayerIsWrittenUnderRowsHiddenOrPaintedBeforeIt)
{
    const CL_Rect geometry(20, 5, 190, 95);
    const CL_Point first(0, 10);
    const QImage layer_alone = LayerScene::Expected([](QPainter&) {});
    {
        LayerScene scene;
        // A hidden row's cover does not count, so the whole layer is written.
        scene.add_row(scene.gui.root, geometry, first, 6, 15)->set_visible(false);
        scene.gui.manager.render_windows();
        EXPECT_TRUE(scene.gui.display.get_back_buffer() == layer_alone);
    }
    {
        LayerScene scene;
        auto* below = new CL_GUIComponent(scene.gui.root);
        below->set_geometry(CL_Rect(0, 0, kWidth, kHeight));
        scene.add_row(below, geometry, first, 6, 15);
        auto* above = new CL_GUIComponent(scene.gui.root);
        above->set_geometry(CL_Rect(0, 0, kWidth, kHeight));
        // Copies the root's callback, so this later full-window component draws the layer over the
        // row.
        above->func_render() = scene.gui.root->func_render();
        scene.gui.manager.render_windows();
        // The later layer hides the row entirely, so only the layer shows.
        EXPECT_TRUE(scene.gui.display.get_back_buffer() == layer_alone);
    }
}

// A cover is taken at its word: where a component says it paints opaquely, the layer leaves
// the old pixels, which only that component's painting would hide.
TEST(ClDirectDrawing, CachedLayerLeavesWhatALaterComponentSaysItCovers)
{
    LayerScene scene;
    auto* cover = new CL_GUIComponent(scene.gui.root);
    cover->set_geometry(CL_Rect(50, 20, 90, 60));
    // Cover (0,0)-(40,40) in a component at (50,20) is window (50,20)-(90,60), yet the component
    // paints nothing.
    cover->func_opaque_cover().set([](std::vector<CL_Rect>& rects) { rects.push_back(CL_Rect(0, 0, 40, 40)); });
    CL_Draw::fill(scene.gui.display.get_gc(), CL_Rect(0, 0, kWidth, kHeight), CL_Color(255, 255, 255));
    // Flushed so that the white reaches the back buffer before the render.
    scene.gui.display.get_gc().flush();
    scene.gui.manager.render_windows();
    const QImage layer_alone = LayerScene::Expected([](QPainter&) {});
    // Inside the claimed cover the old white is kept.
    EXPECT_EQ(scene.gui.pixel(70, 40), qRgb(255, 255, 255));
    // x = 49 is just left of the cover and y = 60 just below it (bottom excluded), so both get the
    // layer.
    EXPECT_EQ(scene.gui.pixel(49, 40), layer_alone.pixel(49, 40));
    EXPECT_EQ(scene.gui.pixel(70, 60), layer_alone.pixel(70, 60));
}
