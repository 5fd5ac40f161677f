// Exhaust flames and particle streams: purely visual, kept for inspection.
#include <algorithm>

#include "vessel/host_vessel.h"

namespace {

// One above the last record's id, 0 when empty. Deleting the newest exhaust lets its id be handed
// out again: with ids 0, 1, 2, deleting 2 makes the next id 2.
UINT nextExhaustId(const sim::HostVessel& v) {
    return v.exhausts.empty() ? 0 : v.exhausts.back().id + 1;
}

UINT addExhaust(sim::HostVessel& v, sim::ExhaustRecord record) {
    record.id = nextExhaustId(v);
    v.exhausts.push_back(record);
    return record.id;
}

// Other ExhaustRecord fields keep their defaults.
sim::ExhaustRecord flame(sim::ThrusterRecord* th, double lscale, double wscale, SURFHANDLE tex) {
    sim::ExhaustRecord e;
    e.thruster = th;
    e.lsize = lscale;
    e.wsize = wscale;
    e.tex = tex;
    return e;
}

PSTREAM_HANDLE addStream(sim::HostVessel& v, std::unique_ptr<sim::ParticleStreamRecord> stream,
                         const PARTICLESTREAMSPEC* pss) {
    // Without a spec, hasSpec stays false and spec is left default.
    if (pss != nullptr) {
        stream->spec = *pss;
        stream->hasSpec = true;
    }
    v.streams.push_back(std::move(stream));
    // The stream's address is its handle, stable because the record lives on the heap.
    return v.streams.back().get();
}

}  // namespace

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, SURFHANDLE tex) const {
    // The thruster handle is resolved to its record through vessel->thruster.
    return addExhaust(*vessel, flame(vessel->thruster(th), lscale, wscale, tex));
}

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, double lofs,
                        SURFHANDLE tex) const {
    sim::ExhaustRecord e = flame(vessel->thruster(th), lscale, wscale, tex);
    e.lofs = lofs;
    return addExhaust(*vessel, e);
}

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, const VECTOR3& pos,
                        const VECTOR3& dir, SURFHANDLE tex) const {
    sim::ExhaustRecord e = flame(vessel->thruster(th), lscale, wscale, tex);
    e.fixedPos = pos;
    e.fixedDir = -dir;  // given as the exhaust direction, kept as the thrust direction
    return addExhaust(*vessel, e);
}

UINT VESSEL::AddExhaust(EXHAUSTSPEC* spec) {
    // A null spec returns UINT with all bits set and adds nothing.
    if (spec == nullptr) return static_cast<UINT>(-1);
    sim::ExhaustRecord e = flame(vessel->thruster(spec->th), spec->lsize, spec->wsize, spec->tex);
    e.lofs = spec->lofs;
    e.modulate = spec->modulate;
    e.flags = spec->flags;
    // With the CONSTANT flag the value is copied now; otherwise the module's pointer is kept. The
    // same rule applies to position and direction below.
    if (spec->level != nullptr) {
        if ((spec->flags & EXHAUST_CONSTANTLEVEL) != 0)
            e.fixedLevel = *spec->level;
        else
            e.liveLevel = spec->level;
    }
    if (spec->lpos != nullptr) {
        if ((spec->flags & EXHAUST_CONSTANTPOS) != 0)
            e.fixedPos = *spec->lpos;
        else
            e.livePos = spec->lpos;
    }
    if (spec->ldir != nullptr) {
        if ((spec->flags & EXHAUST_CONSTANTDIR) != 0)
            e.fixedDir = *spec->ldir;
        else
            e.liveDir = spec->ldir;
    }
    // The id is also written back into the caller's spec.
    spec->id = addExhaust(*vessel, e);
    return spec->id;
}

bool VESSEL::DelExhaust(UINT idx) const {
    // Matches by id, not position; false when no record has that id.
    return std::erase_if(vessel->exhausts,
                         [&](const sim::ExhaustRecord& e) { return e.id == idx; }) > 0;
}

DWORD VESSEL::GetExhaustCount() const {
    // A count, not the highest id: after deletions, ids can exceed count - 1.
    return static_cast<DWORD>(vessel->exhausts.size());
}

PSTREAM_HANDLE VESSEL::AddExhaustStream(THRUSTER_HANDLE th, PARTICLESTREAMSPEC* pss) const {
    auto stream = std::make_unique<sim::ParticleStreamRecord>();
    stream->thruster = vessel->thruster(th);
    return addStream(*vessel, std::move(stream), pss);
}

PSTREAM_HANDLE VESSEL::AddExhaustStream(THRUSTER_HANDLE th, const VECTOR3& pos,
                                        PARTICLESTREAMSPEC* pss) const {
    auto stream = std::make_unique<sim::ParticleStreamRecord>();
    stream->thruster = vessel->thruster(th);
    stream->fixedPos = pos;
    return addStream(*vessel, std::move(stream), pss);
}

PSTREAM_HANDLE VESSEL::AddParticleStream(PARTICLESTREAMSPEC* pss, const VECTOR3& pos,
                                         const VECTOR3& dir, double* lvl) const {
    auto stream = std::make_unique<sim::ParticleStreamRecord>();
    stream->fixedPos = pos;
    stream->dir = dir;
    stream->level = lvl;
    return addStream(*vessel, std::move(stream), pss);
}

bool VESSEL::DelExhaustStream(PSTREAM_HANDLE ch) const {
    // Matches by address; false for an unknown handle.
    return std::erase_if(vessel->streams, [&](const auto& s) { return s.get() == ch; }) > 0;
}
