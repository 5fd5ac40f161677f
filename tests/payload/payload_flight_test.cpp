// The payload library as the host runs it: a carrier module and satellite payloads loaded from
// the runtime tree, payloads named in scenarios, attached, flown, saved and released.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/error.h"
#include "support/frames.h"
#include "support/names.h"
#include "support/scenario_text.h"
#include "support/tree_session.h"
#include "test_carrier.h"

namespace {

using support::kSatelliteClass;
using testing::HasSubstr;

// Every step uses this frame, so times such as the refresh period are reached in whole frames.
constexpr double kFrame = support::kExactFrame;

constexpr const char* kCarrierClass = "Tests/PayloadCarrier";
constexpr double kSatelliteMass = 2800.0 + 400.0;  // empty plus a full tank [kg]
constexpr double kSatelliteTank = 400.0;           // [kg]

// Builds one scenario line; the class defaults to the shipped satellite.
std::string payloadLine(const std::string& name, const std::string& className = kSatelliteClass) {
    return "  PAYLOAD " + className + " " + name + "\n";
}

// A carrier in a low circular orbit, nose along +z, with the given payload lines.
std::string scenario(const std::string& payloadLines) {
    return support::Scenario(
        support::FlyingShip("Carrier", kCarrierClass, "6771000.000 0.000 0.000",
                            "0.0000 0.0000 7672.0000", "  AROT 0.000 0.000 0.000\n" + payloadLines),
        "Carrier", support::kJ2000);
}

class PayloadFlight : public testing::Test, public support::TreeSession {
  protected:
    // Writes the carrier's class configuration into the test tree before any scenario loads,
    // pointing at the test carrier module.
    PayloadFlight() : TreeSession("payload") {
        WriteClass("Tests", "PayloadCarrier",
                   "; A small payload carrier for the payload library's tests.\n"
                   "ClassName = PayloadCarrier\nModule = Tests\\PayloadTestCarrier\n");
    }

    void start(const std::string& scenarioText) { Load(scenarioText, "payload test"); }
    void startWithTwoSatellites() { start(scenario(payloadLine("Sat1") + payloadLine("Sat2"))); }

    // Looks a vessel up by its scenario name.
    sim::HostVessel& record(const char* name) {
        sim::HostVessel* vessel = Sim().findVessel(name);
        EXPECT_NE(vessel, nullptr) << name;
        return *vessel;
    }
    PayloadTestCarrier& carrier() {
        // The vessel's iface is the module's object; the cast gives access to its attach and
        // detach counters.
        return *static_cast<PayloadTestCarrier*>(record("Carrier").iface);
    }
    int payloadCount() { return PayloadManager::GetPayloadsNumber(&carrier()); }
    double emptyMass() { return carrier().GetEmptyMass(); }
};

TEST_F(PayloadFlight, NamedPayloadsAreCreatedAttachedAndWeighed) {
    startWithTwoSatellites();
    Sim().step(kFrame);

    // Payloads are indexed in scenario order; an index past the end gives nullptr.
    ASSERT_EQ(payloadCount(), 2);
    EXPECT_EQ(PayloadManager::GetPayloadByIndex(&carrier(), 0), record("Sat1").handle);
    EXPECT_EQ(PayloadManager::GetPayloadByIndex(&carrier(), 1), record("Sat2").handle);
    EXPECT_EQ(PayloadManager::GetPayloadByIndex(&carrier(), 2), nullptr);
    for (const char* name : {"Sat1", "Sat2"}) {
        ASSERT_NE(record(name).attachedTo(), nullptr) << name;
        EXPECT_EQ(record(name).attachedTo()->owner, &record("Carrier")) << name;
    }
    EXPECT_EQ(carrier().attachCount, 2);
    EXPECT_DOUBLE_EQ(PayloadManager::GetTotalPayloadsMass(&carrier()), 2 * kSatelliteMass);
    // The carrier's empty mass includes both satellites: kEmptyMass + 6400.
    EXPECT_DOUBLE_EQ(emptyMass(), test_carrier::kEmptyMass + 2 * kSatelliteMass);
}

TEST_F(PayloadFlight, PayloadsRideAtTheDefaultAttachmentPoint) {
    start(scenario(payloadLine("Sat1")));
    Sim().step(kFrame);
    Sim().step(kFrame);

    // The satellite's adapter ring, 1.8 m below its origin, sits on the carrier's point.
    const VECTOR3 offset = record("Sat1").body.r_N - record("Carrier").body.r_N;
    // 10.0 is the carrier's attachment point up its axis; 1.8 is the satellite's ring, giving 11.8
    // in total.
    const VECTOR3 expected = mul(record("Carrier").body.R, _V(0, 0, 10.0 + 1.8));
    EXPECT_NEAR(length(offset - expected), 0.0, 1e-6);
}

TEST_F(PayloadFlight, CarrierInertiaAndSectionsIncludeThePayloads) {
    startWithTwoSatellites();
    Sim().step(kFrame);

    // Both satellites sit with their origin 11.8 m up the carrier's axis, unturned.
    const double total = test_carrier::kEmptyMass + 2 * kSatelliteMass;
    // pmi is per unit mass. Each satellite adds its own 2.8 plus 11.8² = 139.24 on x, but nothing
    // extra on z, since both lie on that axis.
    const double lever = 11.8 * 11.8;
    const sim::HostVessel& c = record("Carrier");
    EXPECT_NEAR(c.pmi.x,
                (test_carrier::kEmptyMass * 20.0 + 2 * kSatelliteMass * (2.8 + lever)) / total,
                1e-9);
    EXPECT_NEAR(c.pmi.z, (test_carrier::kEmptyMass * 5.0 + 2 * kSatelliteMass * 1.9) / total, 1e-9);
    // Side area adds each satellite's 10.5; the area along the axis stays the carrier's 10.0.
    EXPECT_NEAR(c.crossSections.x, 40.0 + 2 * 10.5, 1e-9);
    EXPECT_NEAR(c.crossSections.z, 10.0, 1e-9);
}

TEST_F(PayloadFlight, CarrierMassChangesKeepThePayloadsCounted) {
    startWithTwoSatellites();
    Sim().step(kFrame);

    // How a carrier changes its own empty mass by d once it may carry payloads.
    const double d = -500.0;  // [kg]
    VESSEL* v = &carrier();
    // The library's payload mass is taken out before the change, and the call after it adds the
    // mass back. Result: kEmptyMass − 500 + 6400.
    v->SetEmptyMass(v->GetEmptyMass() - PayloadManager::GetTotalPayloadsMass(v) + d);
    PayloadManager::VehicleEmptyMassWasChanged(v);
    EXPECT_DOUBLE_EQ(emptyMass(), test_carrier::kEmptyMass + d + 2 * kSatelliteMass);
    EXPECT_DOUBLE_EQ(PayloadManager::GetTotalPayloadsMass(v), 2 * kSatelliteMass);
}

TEST_F(PayloadFlight, PayloadMassChangesReachTheCarrierAtTheRefreshPeriod) {
    startWithTwoSatellites();
    Sim().step(kFrame);
    VESSEL* sat = record("Sat1").iface;
    // Empties Sat1's 400 kg tank; the carrier sees this only at its next caps refresh.
    sat->SetPropellantMass(sat->GetDefaultPropellantResource(), 0.0);

    // Two frames short of the period, the old total still stands.
    Sim().run(test_carrier::kCapsRefreshPeriod - 2 * kFrame, kFrame);
    EXPECT_DOUBLE_EQ(emptyMass(), test_carrier::kEmptyMass + 2 * kSatelliteMass);
    Sim().run(2 * kFrame, kFrame);
    EXPECT_DOUBLE_EQ(emptyMass(), test_carrier::kEmptyMass + 2 * kSatelliteMass - kSatelliteTank);
}

TEST_F(PayloadFlight, ReleaseFreesTheLastPayloadAlongTheAttachmentDirection) {
    startWithTwoSatellites();
    Sim().step(kFrame);
    // Releases the last payload, Sat2.
    ASSERT_TRUE(PayloadManager::DetachPayloadByIndex(&carrier(), payloadCount() - 1));

    sim::HostVessel& sat2 = record("Sat2");
    EXPECT_EQ(sat2.attachedTo(), nullptr);
    EXPECT_EQ(payloadCount(), 1);
    EXPECT_EQ(PayloadManager::GetPayloadByIndex(&carrier(), 0), record("Sat1").handle);
    EXPECT_EQ(carrier().detachCount, 1);
    EXPECT_EQ(carrier().lastDetached, sat2.handle);
    EXPECT_DOUBLE_EQ(emptyMass(), test_carrier::kEmptyMass + kSatelliteMass);
    // The release leaves the focus on the carrier.
    EXPECT_EQ(Sim().focus(), &record("Carrier"));

    const VECTOR3 relative = sat2.body.v_N - record("Carrier").body.v_N;
    const VECTOR3 push = mul(record("Carrier").body.R, test_carrier::kAttachmentDirection);
    // Sat2 leaves at the detach speed along the carrier's attachment direction, rotated into the
    // global frame.
    EXPECT_NEAR(length(relative - push * test_carrier::kDetachSpeed), 0.0, 1e-6);
}

TEST_F(PayloadFlight, ReleasesWaitForTheDetachInterval) {
    startWithTwoSatellites();
    Sim().step(kFrame);
    ASSERT_TRUE(PayloadManager::DetachPayloadByIndex(&carrier(), 1));

    // A second release is refused until the full detach interval has passed since the first.
    EXPECT_FALSE(PayloadManager::DetachPayloadByIndex(&carrier(), 0));
    Sim().run(test_carrier::kDetachInterval - kFrame, kFrame);
    EXPECT_FALSE(PayloadManager::DetachPayloadByIndex(&carrier(), 0));
    Sim().step(kFrame);
    EXPECT_TRUE(PayloadManager::DetachPayloadByIndex(&carrier(), 0));
    EXPECT_EQ(payloadCount(), 0);
    // With no payloads left, any release fails and the mass is back to the carrier's own.
    EXPECT_FALSE(PayloadManager::DetachPayloadByIndex(&carrier(), 0));
    EXPECT_DOUBLE_EQ(emptyMass(), test_carrier::kEmptyMass);
}

TEST_F(PayloadFlight, SavedPayloadsComeBackOnceWhenLoaded) {
    startWithTwoSatellites();
    // Lines of payloads not yet attached are kept, too.
    EXPECT_THAT(Sim().saveScenarioText(), HasSubstr(payloadLine("Sat1")));
    Sim().step(kFrame);
    const std::string saved = Sim().saveScenarioText();
    EXPECT_THAT(saved, HasSubstr(payloadLine("Sat1") + payloadLine("Sat2")));

    // Loading the saved text must recreate each satellite once, not add new ones, so exactly two
    // satellite vessels exist.
    start(saved);
    Sim().step(kFrame);
    EXPECT_EQ(payloadCount(), 2);
    int satellites = 0;
    for (const sim::HostVessel* v : Sim().vessels()) satellites += v->className == kSatelliteClass;
    EXPECT_EQ(satellites, 2);
    EXPECT_DOUBLE_EQ(emptyMass(), test_carrier::kEmptyMass + 2 * kSatelliteMass);
}

TEST_F(PayloadFlight, DeletedPayloadIsDroppedWithItsMass) {
    startWithTwoSatellites();
    Sim().step(kFrame);
    // Deleting an attached satellite drops it from the list, from the mass, and from later saves.
    Sim().deleteVessel(record("Sat1"));

    EXPECT_EQ(payloadCount(), 1);
    EXPECT_EQ(PayloadManager::GetPayloadByIndex(&carrier(), 0), record("Sat2").handle);
    EXPECT_DOUBLE_EQ(emptyMass(), test_carrier::kEmptyMass + kSatelliteMass);
    Sim().step(kFrame);
    EXPECT_THAT(Sim().saveScenarioText(), testing::Not(HasSubstr(payloadLine("Sat1"))));
}

struct BadScenarioCase {
    std::string payloadLines;
    std::vector<std::string> messageParts;
};

TEST_F(PayloadFlight, BadPayloadLinesFailTheLoadNamingFileLineAndCarrier) {
    const BadScenarioCase cases[] = {
        {payloadLine("Sat9", "Nowhere/NoSuchSatellite"),
         {"payload test:14: ", "\"Carrier\"", "\"Sat9\"", "Nowhere/NoSuchSatellite",
          "no class configuration"}},
        {payloadLine("Sat1") + payloadLine("Sat2") + payloadLine("Sat3"),
         {"payload test:16: ", "\"Carrier\"", "\"Sat3\"", "at most 2"}},
        {payloadLine("Sat1") + payloadLine("Sat1"),
         {"payload test:15: ", "\"Carrier\"", "\"Sat1\"", "named twice"}},
        {"  PAYLOAD Arvex/Payloads/Arvex-Satellite\n",
         {"payload test:14: ", "\"Carrier\"", "PAYLOAD <class> <name>"}},
    };
    for (const BadScenarioCase& c : cases) {
        SCOPED_TRACE(c.payloadLines);
        try {
            start(scenario(c.payloadLines));
            ADD_FAILURE() << "no error";
        } catch (const sim::Error& e) {
            // Each part must appear in the one message.
            for (const std::string& part : c.messageParts) EXPECT_THAT(e.what(), HasSubstr(part));
        }
    }
}

TEST_F(PayloadFlight, PayloadWithoutAnAttachmentPointFailsTheLoad) {
    try {
        // The carrier class has no attachment point to ride on, so using it as a payload fails the
        // load.
        start(scenario(payloadLine("Other", kCarrierClass)));
        ADD_FAILURE() << "no error";
    } catch (const sim::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"Other\""));
        EXPECT_THAT(e.what(), HasSubstr("no attachment point"));
    }
    EXPECT_TRUE(Names().empty());  // nothing of the scenario stays, the payload made for it neither
}

// Attached as the scenario loads, the payloads count in the carrier's mass before the first frame.
TEST_F(PayloadFlight, PayloadsWeighOnTheCarrierBeforeItsFirstFrame) {
    // No frame is stepped, yet the mass already counts both satellites.
    startWithTwoSatellites();
    EXPECT_EQ(payloadCount(), 2);
    EXPECT_DOUBLE_EQ(record("Carrier").iface->GetMass(),
                     test_carrier::kEmptyMass + 2 * kSatelliteMass);
}

}  // namespace
