// The least a Qt widget program does to show a table-sized window: a 1024 x 738 window
// painting one picture, which ends right after its first paint. With MARDLE_FRAME_LOG set
// it writes the moment of that paint as the client writes its first flipped frame.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FloorWindow : public QWidget {
public:
    explicit FloorWindow(const char* picture)
    {
        resize(1024, 738);
        if (picture != nullptr)
            picture_.load(QString::fromLocal8Bit(picture));
        if (picture_.isNull()) {
            picture_ = QImage(1024, 738, QImage::Format_RGB32);
            picture_.fill(QColor(20, 90, 40));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawImage(rect(), picture_);
        if (painted_)
            return;
        painted_ = true;
        WriteStamp();
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    void WriteStamp() const
    {
        const char* file = std::getenv("MARDLE_FRAME_LOG");
        if (file == nullptr || *file == '\0')
            return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (FILE* log = std::fopen(file, "a")) {
            std::fprintf(log, "%lld 0 0 %d %d %d %d\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                         width(), height(), width(), height());
            std::fclose(log);
        }
    }

    QImage picture_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FloorWindow window(argc > 1 ? argv[1] : nullptr);
    window.show();
    return application.exec();
}
