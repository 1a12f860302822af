-- wrk script: each thread replays its share of pre-signed requests (signatures cannot
-- be made in wrk's Lua) and counts replies that are not "SUCCESS".
local threads = {}
local counter = 0

function setup(thread)
  thread:set("id", counter)
  counter = counter + 1
  table.insert(threads, thread)
end

function init(args)
  requests = {}
  failures = 0
  local file = assert(io.open(args[1], "r"))
  local nthreads = tonumber(args[2])
  local i = 0
  for line in file:lines() do
    if i % nthreads == id then
      local method, path, body = line:match("^(%u+)\t([^\t]*)\t(.*)$")
      local headers = { ["Content-Type"] = "application/x-www-form-urlencoded",
                        ["Cookie"] = args[3] }
      table.insert(requests, wrk.format(method, path, headers, body ~= "" and body or nil))
    end
    i = i + 1
  end
  file:close()
  index = 0
  expect = args[4]
end

function request()
  index = index + 1
  if index > #requests then index = 1 end  -- wrapping around would replay: make enough
  return requests[index]
end

function response(status, headers, body)
  if not body:find(expect, 1, true) then failures = failures + 1 end
end

function done(summary, latency, requests)
  local total = 0
  for _, thread in ipairs(threads) do total = total + thread:get("failures") end
  io.write(string.format("unexpected replies: %d\n", total))
end
