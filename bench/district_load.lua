-- Pupils saving through a load balancer, for calcuvane-district-bench (run
-- by Debian's wrk). Each request is one pupil's save with the
-- X-Forwarded-For a balancer gives that pupil, as the bench wrote them to the
-- file named by the first argument (each "LENGTH\n" and then the request's
-- bytes); the second argument tells the wrk processes apart, the third is
-- how many connections each thread holds. With CALCUVANE_PAUSE_MS each
-- connection waits that long on average, at random, before each save (a
-- steady trickle); without it each saves again as soon as it is answered.
-- At the end the count, the refusals (4xx, 5xx), the connections that
-- failed (to connect; to read or write; timed out) and 1,000 quantiles of
-- the latency (microseconds) go to the file CALCUVANE_WRK_OUT, for the bench
-- to merge with the other servers'.
local saves = {}
local pause = tonumber(os.getenv("CALCUVANE_PAUSE_MS") or "0") or 0
local counter = 1
-- A connection whose first request does not come within the server's
-- deadline for a head (10 s) is closed: each connection's first save comes
-- at random within 9 s (a balancer opens a connection to send a request),
-- the rest after pauses of the mean length. This thread's connections yet
-- to make their first:
local opening = 0

function setup(thread)
  thread:set("id", counter)
  counter = counter + 1
end

function init(args)
  local file = assert(io.open(args[1], "rb"))
  local all = file:read("*a")
  file:close()
  local at = 1
  while at <= #all do
    local newline = all:find("\n", at, true)
    local length = tonumber(all:sub(at, newline - 1))
    saves[#saves + 1] = all:sub(newline + 1, newline + length)
    at = newline + length + 1
  end
  math.randomseed(id * 7919 + (tonumber(args[2]) or 0) * 104729)
  opening = tonumber(args[3]) or 0
end

function request()
  return saves[math.random(#saves)]
end

if pause > 0 then
  function delay()
    if opening > 0 then
      opening = opening - 1
      return math.floor(math.random() * math.min(pause, 9000))
    end
    return math.floor(-pause * math.log(1 - math.random()))
  end
end

function done(summary, latency, requests)
  local out = assert(io.open(os.getenv("CALCUVANE_WRK_OUT"), "w"))
  local e = summary.errors
  out:write(summary.requests, " ", e.status, " ", e.connect, " ", e.read + e.write, " ", e.timeout, " ", summary.duration,
            "\n")
  for i = 1, 1000 do
    out:write(latency:percentile(i / 10), "\n")
  end
  out:close()
end
