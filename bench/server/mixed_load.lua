-- wrk: the game's traffic over many accounts. Profile fetches (every login with a stored
-- token) mixed with the periodic save's updates: gold and wave, the eight upgrades, the roster's
-- hero levels and the owned artifacts. Usage: wrk ... -s mixed_load.lua URL -- TOKENS_FILE
local tokens = {}
local threadCount = 0

local UPGRADES = {"common-damage", "critical-mastery", "luck-mastery", "superior-strike", "bulls-eye",
                  "make-it-rain", "war-cry", "doppelganger"}
local HEROES = {"vorel", "zemrik", "kessa", "dorran", "ilwen", "brakka", "sefa", "tuvo", "maelis", "orrin",
                "azhar", "nyxa", "tharok"}

function setup(thread)
    threadCount = threadCount + 1
    thread:set("seed", threadCount)
end

function init(args)
    for line in io.lines(args[1]) do
        tokens[#tokens + 1] = line
    end
    math.randomseed(os.time() * 1000 + (seed or 0))
end

local function post(path, token, body)
    return wrk.format("POST", path, {["Authorization"] = "Bearer " .. token,
                                     ["Content-Type"] = "application/json"}, body)
end

function request()
    local token = tokens[math.random(#tokens)]
    local pick = math.random(100)
    if pick <= 30 then
        return wrk.format("GET", "/api/v1/profile", {["Authorization"] = "Bearer " .. token})
    elseif pick <= 45 then
        return post("/api/v1/coins", token, string.format('{"stage":%d,"wave":%d,"coin":%d}',
            math.random(1, 500), math.random(0, 5), math.random(0, 1000000)))
    elseif pick <= 75 then
        return post("/api/v1/skills/upgrade", token, string.format('{"skill_slug":"%s","level":%d,"coin":0}',
            UPGRADES[math.random(#UPGRADES)], math.random(1, 200)))
    elseif pick <= 92 then
        return post("/api/v1/heroes/upgrade", token, string.format('{"hero_slug":"%s","level":%d,"coin":0}',
            HEROES[math.random(#HEROES)], math.random(1, 300)))
    else
        return post(string.format("/api/v1/artifacts/%d/buy", math.random(1, 16)), token,
            string.format('{"level":%d,"point":%d}', math.random(1, 50), math.random(0, 1000)))
    end
end
