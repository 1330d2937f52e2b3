// calcuvane-district-bench: the district's database under a save load, set
// against the database's own limit in the same run. pgbench runs the
// statements of one save and one history line from 48 clients; then the
// store saves through pg::ClassRecords from 48 threads. Prints the cores,
// both rates, the store's median and p99, and their ratio. Skips when
// PostgreSQL is not installed.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "history/history_line.h"
#include "postgres_server.h"
#include "stores/postgres/pg_class_records.h"
#include "stores/postgres/pg_migrations.h"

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

}  // namespace

int main() {
  const unsigned cores = std::thread::hardware_concurrency();
  pg_test::PostgresServer server;
  if (!server.ok()) {
    std::printf("district bench skipped: %s\n", server.why().c_str());
    return 0;
  }
  {
    pg::Connection db(server.Url());
    const std::string problem = pg::Migrate(db);
    if (!problem.empty()) {
      std::printf("district bench: %s\n", problem.c_str());
      return 1;
    }
    db.Exec("INSERT INTO schools (id, name, name_key, secret_key) VALUES (1, 'North', 'NORTH', 'k')");
    db.Exec("INSERT INTO classes (id, school_id, name, name_key, code) VALUES (1, 1, '5B', '5B', 'ABCDEFGH')");
  }
  const double pgbench = PgbenchRate(server);
  const StoreFigures store = StoreRate(server);
  std::printf("district bench: %u cores, %d clients, %d pupils, %d s each\n", cores, kClients, kPupils, kSeconds);
  std::printf("  pgbench (one save and one history line): %.0f a second\n", pgbench);
  std::printf("  pg::ClassRecords from %d threads: %.0f saves a second, median %.2f ms, p99 %.2f ms, %ld failed\n",
              kClients, store.rate, store.medianMs, store.p99Ms, store.failed);
  const pg::Result kept = pg::Connection(server.Url()).Exec("SELECT count(*) FROM history WHERE last_name LIKE 'Q%'");
  std::printf("  history lines the store kept: %s\n", kept.ok() ? kept.text(0, 0).c_str() : "?");
  if (pgbench > 0) std::printf("  the store at %.2f of the database's own rate\n", store.rate / pgbench);
  return 0;
}
