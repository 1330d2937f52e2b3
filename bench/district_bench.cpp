// calcuvane-district-bench: the district's database under a save load, set
// against the database's own limit in the same run. pgbench runs the
// statements of one save and one history line from 48 clients; then the
// store saves through pg::ClassRecords from 48 threads; then the built
// calcuvane-server, three on one store and one alone, takes pupils' saves
// through 48 connections of a load balancer (wrk, each pupil its own
// X-Forwarded-For), and the district's morning: 3,000 connections open, each
// saving every 10 s on average. The servers are measured on the database
// when they take one (--store), and on a school folder. Prints the cores,
// the rates, medians and p99s and their ratios; it judges nothing on fewer
// than 8 cores, and never fails on a figure. Skips what PostgreSQL or wrk,
// when missing, would measure.
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "district_servers.h"
#include "history/history_line.h"
#include "postgres_server.h"
#include "raw_connection.h"
#include "stores/postgres/pg_class_records.h"
#include "stores/postgres/pg_migrations.h"
#include "wrk_load.h"

namespace {

constexpr int kClients = 48;
constexpr int kPupils = 3000;
constexpr int kSeconds = 8;

// One save (the row made if missing, locked, updated) and one history line.
constexpr const char* kSaveScript =
    "\\set i random(0, 2999)\n"
    "\\set r random(1, 2000000000)\n"
    "BEGIN;\n"
    "INSERT INTO pupils (class_id, last_name, first_name, place, record) VALUES (1, 'P' || :i, 'X', :i, "
    "decode(repeat('00', 160), 'hex')) ON CONFLICT DO NOTHING;\n"
    "SELECT record FROM pupils WHERE class_id = 1 AND last_name = 'P' || :i AND first_name = 'X' FOR UPDATE;\n"
    "UPDATE pupils SET record = overlay(record placing '\\x01'::bytea from 40) WHERE class_id = 1 AND "
    "last_name = 'P' || :i AND first_name = 'X';\n"
    "INSERT INTO history (class_id, last_name, first_name, at, line, line_hash) VALUES (1, 'P' || :i, 'X', now(), "
    "'2027-01-05T09:13:00+00:00,P' || :i || ',X,1,practice,,,,,10,' || :r || ',80', "
    "sha256(convert_to('line' || :i || ',' || :r, 'UTF8'))) ON CONFLICT DO NOTHING;\n"
    "END;\n";

double PgbenchRate(const pg_test::PostgresServer& server) {
  const std::string script = server.folder() + "/save.sql", out = server.folder() + "/pgbench.txt";
  std::ofstream(script) << kSaveScript;
  const std::string command = "pgbench -h " + server.folder() + " -U calc -n -M prepared -c " +
                              std::to_string(kClients) + " -j 6 -T " + std::to_string(kSeconds) + " -f " + script +
                              " calc >" + out + " 2>&1";
  if (server.Run("sh -c \"" + command + "\"") != 0) return 0;
  std::ifstream in(out);
  std::string line;
  double tps = 0;
  while (std::getline(in, line))
    if (line.rfind("tps = ", 0) == 0) tps = std::strtod(line.c_str() + 6, nullptr);
  return tps;
}

records::StudentRecord PupilNamed(int i) {
  records::StudentRecord record{};
  std::snprintf(record.lastName, sizeof record.lastName, "Q%d", i);
  std::strncpy(record.firstName, "Y", sizeof record.firstName - 1);
  record.topicDate[0][1] = {2027, 1, 5};
  record.topicTried[0][1] = 10;
  return record;
}

struct StoreFigures {
  double rate = 0;
  double medianMs = 0, p99Ms = 0;
  long failed = 0;
};

StoreFigures StoreRate(const pg_test::PostgresServer& server) {
  pg::Pool pool(server.Url(), kClients);
  std::atomic<bool> stop{false};
  std::atomic<long> failed{0};
  std::vector<std::vector<double>> took(kClients);
  std::vector<std::thread> threads;
  for (int t = 0; t < kClients; ++t)
    threads.emplace_back([&, t] {
      pg::ClassRecords store(pool, 1);
      records::ClassRecords& records = store;
      std::mt19937 random(static_cast<unsigned>(t));
      for (long n = 0; !stop; ++n) {
        const auto start = std::chrono::steady_clock::now();
        const int i = static_cast<int>(random() % kPupils);
        const records::PupilSave save{PupilNamed(i), records::TopicBit(1)};
        if (records.SavePupils(&save, 1, nullptr).outcome != records::SaveOutcome::Saved) ++failed;
        // Each line its own moment, so none is a resend of another.
        const std::string when = history::FormatTime(1800000000 + n * kClients + t, 0);
        char line[128];
        std::snprintf(line, sizeof line, "%s,Q%d,Y,1,practice,,,,,10,8,80\n", when.c_str(), i);
        records.AddToHistory(line);
        took[t].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
    });
  std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
  stop = true;
  for (auto& thread : threads) thread.join();
  std::vector<double> all;
  for (const auto& one : took) all.insert(all.end(), one.begin(), one.end());
  StoreFigures figures;
  figures.failed = failed;
  if (all.empty()) return figures;
  std::sort(all.begin(), all.end());
  figures.rate = static_cast<double>(all.size()) / kSeconds;
  figures.medianMs = all[all.size() / 2];
  figures.p99Ms = all[all.size() * 99 / 100];
  return figures;
}

// The servers' figures: three on one store and one alone as fast as they are
// answered, and the morning on the three.
struct ServerFigures {
  district_bench::LoadFigures three, one, morning;
  std::string why;  // when they could not be measured
};

constexpr int kClasses = 40;
constexpr int kMorningConnections = 3000, kMorningPauseMs = 10000, kMorningSeconds = 30;

ServerFigures MeasureServers(const district_bench::Store& store, const std::string& savesFile) {
  ServerFigures figures;
  const std::vector<std::string> codes = district_bench::MakeClasses(store, kClasses, &figures.why);
  if (codes.empty()) return figures;
  if (!district_bench::WriteSaves(store, codes, kPupils, savesFile)) {
    figures.why = "cannot write " + savesFile;
    return figures;
  }
  const district_bench::Servers servers(store, 3);
  if (!servers.Ok()) {
    figures.why = "the servers did not start";
    return figures;
  }
  const std::vector<int> ports = servers.Ports();
  district_bench::LoadRun run{ports, kClients, 2, 0, savesFile};
  district_bench::RunLoad(run);  // every pupil made once, before anything is measured
  run.seconds = kSeconds;
  figures.three = district_bench::RunLoad(run);
  run.ports = {ports.front()};
  figures.one = district_bench::RunLoad(run);
  figures.morning = district_bench::RunLoad({ports, kMorningConnections, kMorningSeconds, kMorningPauseMs, savesFile});
  return figures;
}

void PrintLoad(const char* what, const district_bench::LoadFigures& load, double pgbench) {
  if (!load.ran) return (void)std::printf("  %s: not measured: %s\n", what, load.why.c_str());
  std::printf("  %s: %.0f saves a second, median %.2f ms, p99 %.2f ms, %ld refused", what, load.savesPerSecond,
              load.medianMs, load.p99Ms, load.refused);
  if (load.unconnected + load.broken + load.timedOut > 0)
    std::printf(" (connections: %ld not made, %ld broken, %ld timed out)", load.unconnected, load.broken,
                load.timedOut);
  if (pgbench > 0) std::printf(", %.2f of pgbench", load.savesPerSecond / pgbench);
  std::printf("\n");
}

// Targets for the database's servers, on 8 cores or more only.
void Judge(unsigned cores, const ServerFigures& figures, double pgbench) {
  if (cores < 8) return (void)std::printf("  fewer than 8 cores: the figures are not judged\n");
  if (!figures.three.ran || !figures.one.ran || !figures.morning.ran || pgbench <= 0) return;
  const auto said = [](bool met) { return met ? "met" : "NOT met"; };
  std::printf(
      "  targets: servers at least half of pgbench: %s; p99 at most 50 ms: %s; three never slower than one: "
      "%s; the morning's p99 at most 50 ms: %s\n",
      said(figures.three.savesPerSecond >= pgbench / 2), said(figures.three.p99Ms <= 50),
      said(figures.three.savesPerSecond >= figures.one.savesPerSecond), said(figures.morning.p99Ms <= 50));
}

void PrintServers(const char* where, const ServerFigures& figures, double pgbench) {
  if (!figures.why.empty()) return (void)std::printf("  servers on %s: not measured: %s\n", where, figures.why.c_str());
  const std::string three =
      std::string("3 servers on ") + where + ", " + std::to_string(kClients) + " connections through a balancer";
  const std::string one = std::string("1 server on ") + where + ", " + std::to_string(kClients) + " connections";
  const std::string morning = std::string("the morning on ") + where + ", 3 servers, " +
                              std::to_string(kMorningConnections) + " connections, a save every " +
                              std::to_string(kMorningPauseMs / 1000) + " s each";
  PrintLoad(three.c_str(), figures.three, pgbench);
  PrintLoad(one.c_str(), figures.one, pgbench);
  PrintLoad(morning.c_str(), figures.morning, 0);
}

// pgbench and the store on their own; the store's rate is returned in *pgbench.
bool MeasureDatabase(const pg_test::PostgresServer& server, double* pgbench) {
  {
    pg::Connection db(server.Url());
    const std::string problem = pg::Migrate(db);
    if (!problem.empty()) {
      std::printf("district bench: %s\n", problem.c_str());
      return false;
    }
    db.Exec("INSERT INTO schools (id, name, name_key, secret_key) VALUES (1, 'North', 'NORTH', 'k')");
    db.Exec("INSERT INTO classes (id, school_id, name, name_key, code) VALUES (1, 1, '5B', '5B', 'ABCDEFGH')");
    // Past the rows given their numbers, so that the schools and classes made next take new ones.
    db.Exec(
        "SELECT setval(pg_get_serial_sequence('schools', 'id'), 1), setval(pg_get_serial_sequence('classes', "
        "'id'), 1)");
  }
  *pgbench = PgbenchRate(server);
  const StoreFigures store = StoreRate(server);
  std::printf("  pgbench (one save and one history line, %d clients, %d s): %.0f a second\n", kClients, kSeconds,
              *pgbench);
  std::printf("  pg::ClassRecords from %d threads: %.0f saves a second, median %.2f ms, p99 %.2f ms, %ld failed\n",
              kClients, store.rate, store.medianMs, store.p99Ms, store.failed);
  const pg::Result kept = pg::Connection(server.Url()).Exec("SELECT count(*) FROM history WHERE last_name LIKE 'Q%'");
  std::printf("  history lines the store kept: %s\n", kept.ok() ? kept.text(0, 0).c_str() : "?");
  if (*pgbench > 0) std::printf("  the store at %.2f of the database's own rate\n", store.rate / *pgbench);
  return true;
}

}  // namespace

int main() {
  const unsigned cores = std::thread::hardware_concurrency();
  server_test::RaiseOpenFiles();  // the morning's connections, and wrk's, which it starts
  std::printf("district bench: %u cores, %d clients, %d pupils\n", cores, kClients, kPupils);
  std::string work = "/tmp/calcuvane-district-bench-XXXXXX";
  if (!::mkdtemp(work.data())) return 1;
  const bool wrk = district_bench::HaveWrk();
  double pgbench = 0;
  pg_test::PostgresServer server;
  if (!server.ok()) std::printf("  the database: skipped: %s\n", server.why().c_str());
  if (server.ok() && MeasureDatabase(server, &pgbench)) {
    ServerFigures figures;
    if (!wrk)
      figures.why = "wrk is not installed";
    else if (!district_bench::ServerTakesStore())
      figures.why = "calcuvane-server takes no --store yet";
    else
      figures = MeasureServers(district_bench::DatabaseStore(server.Url(), "Bench"), work + "/saves-db");
    PrintServers("the database", figures, pgbench);
    Judge(cores, figures, pgbench);
  }
  std::filesystem::create_directory(work + "/school");
  ServerFigures folder;
  if (!wrk)
    folder.why = "wrk is not installed";
  else
    folder = MeasureServers(district_bench::FolderStore(work + "/school"), work + "/saves-folder");
  PrintServers("one school folder", folder, pgbench);
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return 0;
}
