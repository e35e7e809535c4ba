// The cost of the message framework on a large reply (ten thousand list
// entries) beside POCO's own parse and stringify of the same text.
#include "OvaroMessage.h"
#include "OvaroRecord.h"

#include <Poco/JSON/Parser.h>
#include <Poco/JSON/Stringifier.h>

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

class OvaroBenchDevice {
public:
    virtual ~OvaroBenchDevice() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, name);
    OVARO_FIELD(std::string, ip);
    OVARO_FIELD(int, port);
    OVARO_FIELD(int, status);
    OVARO_FIELD(double, longitude);
};

OVARO_DEFINE_RECORD_SCHEMA(benchDeviceSchema, OvaroBenchDevice,
    OVARO_GET("ID", id, ovaro::msg::Req),
    OVARO_GET("Name", name),
    OVARO_GET("IP", ip),
    OVARO_GET("Port", port),
    OVARO_GET("Status", status),
    OVARO_GET("Longitude", longitude))

class OvaroBenchDeviceResponseMessage : public OvaroResponseMessage, public OvaroPage {
public:
    OvaroBenchDeviceResponseMessage() { m_strCmd = "get_device"; }
    std::vector<OvaroBenchDevice> m_vecDevices;
    OVARO_MESSAGE_BODY(OvaroBenchDeviceResponseMessage);
};

using namespace ovaro::msg;
OVARO_DEFINE_BODY(OvaroBenchDeviceResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_PAGE_REPLY(Req),
        OVARO_RECORDS("List", m_vecDevices, benchDeviceSchema(), Req)))

OvaroBenchDeviceResponseMessage makeReply()
{
    OvaroBenchDeviceResponseMessage m;
    m.m_nPage = m.m_nPages = 1;
    m.m_nPageSize = m.m_nSelfSize = m.m_nTotalSize = 10000;
    for (int i = 0; i < 10000; ++i) {
        OvaroBenchDevice d;
        d.set_id(i);
        d.set_name("Camera " + std::to_string(i) + " / gate");
        d.set_ip("192.0.2." + std::to_string(i % 250));
        d.set_port(8000 + i % 7);
        d.set_status(i % 2);
        d.set_longitude(120.5 + i * 1e-4);
        m.m_vecDevices.push_back(d);
    }
    return m;
}

const std::string& replyText()
{
    static const std::string text = [] {
        OvaroBenchDeviceResponseMessage m = makeReply();
        std::string t;
        m.toString(t);
        return t;
    }();
    return text;
}

void BM_toString(benchmark::State& state)
{
    OvaroBenchDeviceResponseMessage m = makeReply();
    std::string text;
    for (auto _ : state) {
        m.toString(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_toObject(benchmark::State& state)
{
    const std::string& text = replyText();
    for (auto _ : state) {
        OvaroBenchDeviceResponseMessage m;
        int rc = OvaroMessage::toObject(text, m, false);
        benchmark::DoNotOptimize(rc);
        if (rc != 0 || m.m_vecDevices.size() != 10000)
            state.SkipWithError("toObject failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_PocoParse(benchmark::State& state)
{
    const std::string& text = replyText();
    for (auto _ : state) {
        Poco::JSON::Parser parser;
        Poco::Dynamic::Var v = parser.parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_PocoStringify(benchmark::State& state)
{
    Poco::JSON::Parser parser(new Poco::JSON::ParseHandler(true));
    Poco::JSON::Object::Ptr root = parser.parse(replyText()).extract<Poco::JSON::Object::Ptr>();
    for (auto _ : state) {
        std::ostringstream out;
        Poco::JSON::Stringifier::condense(root, out);
        benchmark::DoNotOptimize(out.str().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(replyText().size()));
}

} // namespace

BENCHMARK(BM_toString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PocoStringify)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_toObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PocoParse)->Unit(benchmark::kMillisecond);


namespace {
// The two halves of toString: building the JSON tree and writing its text.
void BM_toJsonTree(benchmark::State& state)
{
    OvaroBenchDeviceResponseMessage m = makeReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(m.toJson());
}
void BM_getString(benchmark::State& state)
{
    OvaroBenchDeviceResponseMessage m = makeReply();
    m.toJson();
    std::string text;
    for (auto _ : state) {
        m.getString(text);
        benchmark::DoNotOptimize(text.data());
    }
}
} // namespace
BENCHMARK(BM_toJsonTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_getString)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
