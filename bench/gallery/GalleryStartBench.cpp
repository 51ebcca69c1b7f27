// Start-up of the gallery process to its first rendered frame: the process runs headless with a script
// that takes one shot and quits; the clock runs from starting the process to the moment it reports the
// frame on its error stream. The whole run to exit is measured beside it.
#include "BenchMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A time of -1 means not measured. startGallery sets exitMs on every path, so firstFrameMs is the
// one that tells a failed start.
struct StartUp {
    double firstFrameMs = -1;
    double exitMs = -1;
};

StartUp startGallery(const QString& script, const QString& workDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PALLANTO_REPORT_FIRST_FRAME", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workDir);
    StartUp s;
    QByteArray err;
    QElapsedTimer t;
    // Started before the process, so creating and loading it counts towards the first frame.
    t.start();
    p.start(QStringLiteral(PALLANTO_GALLERY_PATH), {"--headless", "--script", script, "--data-dir", workDir + "/data"});
    // waitForReadyRead watches the current read channel only, so this makes it wake for the error
    // stream, where the frame is reported.
    p.setReadChannel(QProcess::StandardError);
    while (s.firstFrameMs < 0 && p.waitForReadyRead(10000)) {
        // Gathered across reads because the words can arrive split between two of them.
        err += p.readAllStandardError();
        if (err.contains("first frame")) s.firstFrameMs = double(t.nsecsElapsed()) / 1e6;
    }
    p.waitForFinished(10000);
    s.exitMs = double(t.nsecsElapsed()) / 1e6;
    // The process may end with its report still unread. The exit time then stands in for the frame
    // time, as an upper bound.
    if (s.firstFrameMs < 0) {
        err += p.readAllStandardError();
        if (err.contains("first frame")) s.firstFrameMs = s.exitMs;
    }
    return s;
}

QTemporaryDir* workDir = nullptr;
QString scriptPath;

void BM_GalleryFirstFrame(benchmark::State& state)
{
    double frameTotal = 0, exitTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        const StartUp s = startGallery(scriptPath, workDir->path());
        if (s.firstFrameMs < 0) {
            state.SkipWithError("the gallery reported no frame");
            return;
        }
        // Manual time is in seconds: a frame after 250 ms is passed as 0.25.
        state.SetIterationTime(s.firstFrameMs / 1000.0);
        frameTotal += s.firstFrameMs;
        exitTotal += s.exitMs;
        ++runs;
    }
    if (runs) state.counters["exit_ms"] = exitTotal / runs;
}
// Iterations, repetitions and manual time all become part of the reported name, which main spells
// out in full to find the result.
BENCHMARK(BM_GalleryFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    workDir = &dir;
    scriptPath = dir.filePath("first-frame.txt");
    {
        FILE* f = std::fopen(scriptPath.toLocal8Bit().constData(), "w");
        if (!f) return 1;
        std::fputs("shot first-frame.png\nquit\n", f);
        std::fclose(f);
    }
    return pallanto::bench::runWithFigures(argc, argv, [](const pallanto::bench::Results& r) {
        const std::string name = "BM_GalleryFirstFrame/iterations:10/repeats:3/manual_time";
        double exitMs = 0;
        // ns() covers times but not counters, so the median row is looked up here; the figure
        // stays 0 when it is missing.
        auto it = r.counters.find(name + "_median");
        if (it != r.counters.end() && it->second.count("exit_ms")) exitMs = it->second.at("exit_ms");
        return pallanto::bench::Figures{{"gallery_first_frame_ms", r.ns(name) / 1e6}, {"gallery_run_to_exit_ms", exitMs}};
    });
}
