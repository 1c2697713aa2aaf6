// Store operations on a file of 100 configurations, in a temporary
// documents folder. Each benchmark that changes the store puts the 100
// configurations back (outside the timing) before the next iteration.
#include "model/apppaths.h"
#include "store/json.h"
#include "store/storedconfigs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const int kStored = 100;

TAVO_CONFIG_DATA_NODE makeConfig(const QString &name, int seed)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = name;
    config.duration = 200;
    int i = 0;
    for (quint16 slot : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        config.keys[slot].controlSort = quint16((seed + i) % 16);
        config.keys[slot].keyValue = quint16(4 + (seed + i) % 90);
        config.keys[slot].comment = QStringLiteral("function %1").arg(seed + i);
        ++i;
    }
    return config;
}

// A device configuration, with the further entry of the settings row.
TAVO_CONFIG_DATA_NODE makeDeviceConfig(const QString &name, int seed)
{
    TAVO_CONFIG_DATA_NODE config = makeConfig(name, seed);
    config.keys.insert(quint16(11 << 8), TAVO_KEY_DATA_NODE{200, 0, QString()});
    return config;
}

class Store
{
public:
    Store()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppPaths::setDocumentsFolder(m_dir.path());
        QDir().mkpath(AppPaths::dataFolder());
        QVariantList list;
        for (int i = 0; i < kStored; ++i)
            list.append(Json::configToVariant(makeConfig(QStringLiteral("Config %1").arg(i), i)));
        m_bytes = QJsonDocument::fromVariant(list).toJson();
        reset();
    }

    // Puts the 100 configurations back.
    void reset() const
    {
        QFile file(AppPaths::localConfigPath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(m_bytes);
    }

    qint64 size() const { return m_bytes.size(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_bytes;
};

void silent(QtMsgType, const QMessageLogContext &, const QString &) {}

void BM_LoadFile(benchmark::State &state)
{
    Store store;
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::loadFile().toList().size());
    state.counters["bytes"] = double(store.size());
}

// The store as the program keeps it from its start, and its records as the
// local list gets them.
void BM_LoadStore(benchmark::State &state)
{
    Store store;
    for (auto _ : state) {
        const StoredConfigs stored(Json::loadArray());
        benchmark::DoNotOptimize(stored.count());
    }
}

void BM_LoadStoreRecords(benchmark::State &state)
{
    Store store;
    for (auto _ : state) {
        const StoredConfigs stored(Json::loadArray());
        benchmark::DoNotOptimize(stored.configs().size());
    }
}

void BM_ReadAllRecords(benchmark::State &state)
{
    Store store;
    for (auto _ : state) {
        QList<TAVO_CONFIG_DATA_NODE> list;
        Json::mergeConfig({}, list);
        benchmark::DoNotOptimize(list.size());
    }
}

void BM_AppendNew(benchmark::State &state)
{
    Store store;
    const TAVO_CONFIG_DATA_NODE config = makeConfig(QStringLiteral("New one"), 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::appendLocalConfig(config));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_EditInPlace(benchmark::State &state)
{
    Store store;
    const TAVO_CONFIG_DATA_NODE old = makeConfig(QStringLiteral("Config 50"), 50);
    TAVO_CONFIG_DATA_NODE edited = old;
    int round = 0;
    for (auto _ : state) {
        // A different comment each time, so that every edit is written.
        edited.keys[1].comment = QStringLiteral("edited %1").arg(++round);
        benchmark::DoNotOptimize(Json::editLocalConfig(old, edited));
    }
}

void BM_MergeThreeColliding(benchmark::State &state)
{
    Store store;
    // Three device configurations whose names three different local ones bear.
    const QList<TAVO_CONFIG_DATA_NODE> device = {makeDeviceConfig(QStringLiteral("Config 10"), 1000),
                                                 makeDeviceConfig(QStringLiteral("Config 20"), 2000),
                                                 makeDeviceConfig(QStringLiteral("Config 30"), 3000)};
    for (auto _ : state) {
        QList<TAVO_CONFIG_DATA_NODE> local;
        Json::mergeConfig(device, local);
        benchmark::DoNotOptimize(local.size());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

// The same merge done one store operation at a time (each reads the file
// and each change writes it): what a merge costs without working on the
// list in memory and writing once.
void BM_MergeOneOperationAtATime(benchmark::State &state)
{
    Store store;
    const QList<TAVO_CONFIG_DATA_NODE> device = {makeDeviceConfig(QStringLiteral("Config 10"), 1000),
                                                 makeDeviceConfig(QStringLiteral("Config 20"), 2000),
                                                 makeDeviceConfig(QStringLiteral("Config 30"), 3000)};
    for (auto _ : state) {
        QList<TAVO_CONFIG_DATA_NODE> local;
        for (const QVariant &element : Json::loadFile().toList()) {
            TAVO_CONFIG_DATA_NODE config = Json::configFromVariant(element.toMap());
            for (const TAVO_CONFIG_DATA_NODE &from : device) {
                if (from.name == config.name && !Json::isSameConfig(from, config)) {
                    config.name = Json::rename(config.name);
                    Json::editLocalConfig(config, config);
                    break;
                }
            }
            local.append(config);
        }
        for (const TAVO_CONFIG_DATA_NODE &from : device)
            Json::appendLocalConfig(from);
        benchmark::DoNotOptimize(local.size());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_MergeAgain(benchmark::State &state)
{
    // The usual reconnection: the store holds the device's configurations
    // already, so nothing needs writing.
    Store store;
    const QList<TAVO_CONFIG_DATA_NODE> device = {makeDeviceConfig(QStringLiteral("Config 10"), 1000),
                                                 makeDeviceConfig(QStringLiteral("Config 20"), 2000),
                                                 makeDeviceConfig(QStringLiteral("Config 30"), 3000)};
    QList<TAVO_CONFIG_DATA_NODE> first;
    Json::mergeConfig(device, first);
    for (auto _ : state) {
        QList<TAVO_CONFIG_DATA_NODE> local;
        Json::mergeConfig(device, local);
        benchmark::DoNotOptimize(local.size());
    }
}

void BM_SaveFile(benchmark::State &state)
{
    // One whole write of 100 configurations, synced to disk.
    Store store;
    QVariantList list = Json::loadFile().toList();
    int round = 0;
    for (auto _ : state) {
        QVariantMap first = list.first().toMap();
        first.insert(QStringLiteral("name"), QStringLiteral("Renamed %1").arg(++round));
        list[0] = first;
        benchmark::DoNotOptimize(Json::saveFile(list));
    }
}

} // namespace

BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStoreRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeThreeColliding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeOneOperationAtATime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

// The store logs every lookup and rename; none of it belongs in the figures.
const struct Silence
{
    Silence() { qInstallMessageHandler(silent); }
} g_silence;

BENCHMARK_MAIN();
