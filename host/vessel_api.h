// The vessel interface classes. VESSEL holds the host's non-virtual operations; VESSEL2 and VESSEL3
// declare the host's 35 callbacks in the host's order. None of them has a virtual destructor, so a
// derived class's own virtual operations start right after the callbacks in the virtual table:
// other modules call them by that position, so the order here must never change. A module
// deletes its own objects through their derived type. A class whose own operations other modules
// call must not be final: the compiler would then bind those calls to its functions directly,
// which the calling module cannot resolve.
#pragma once

#include "orbiter_api.h"

namespace oapi {
// Only pointers to Sketchpad appear in this header (VESSEL3::clbkDrawHUD), so a forward
// declaration is enough and callers need not include its definition.
class Sketchpad;
}
namespace sim {
// Named only through the pointer member `vessel`, so its layout stays out of every module that
// includes this header.
class HostVessel;
}

// The real interface returns some handles const-qualified, which changes nothing for callers.
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
#endif

// VESSEL declares no virtual operation, so it has no virtual table of its own. Its operations are
// const even where they change the vessel, because they act through the `vessel` pointer rather
// than on VESSEL's own fields.
class OAPIFUNC VESSEL {
  public:
    // `fmodel` defaults to 1, the same default VesselWithPM passes on through VESSEL3.
    VESSEL(OBJHANDLE hVessel, int fmodel = 1);

    // Identity. <windows.h> names the class-name operation GetClassNameA.
    const OBJHANDLE GetHandle() const;
    char* GetName() const;
    char* GetClassName() const;
    // Inline: the value is read straight from the `version` field, with no call into the host
    // library.
    int Version() const { return version; }
    // Inline like Version: widens the stored short `flightmodel` to int.
    int GetFlightModel() const { return flightmodel; }

    // Physical parameters
    void SetSize(double size) const;
    double GetSize() const;
    void SetClipRadius(double rad) const;
    double GetClipRadius() const;
    // A carrier registered with PayloadManager sets its empty mass without payloads here, then
    // calls PayloadManager::VehicleEmptyMassWasChanged so the payload masses are added back on
    // top.
    void SetEmptyMass(double m) const;
    double GetEmptyMass() const;
    // GetEmptyMass and GetMass are separate reads; for a PayloadManager carrier, GetEmptyMass
    // already includes the payload mass that GetTotalPayloadsMass reports.
    double GetMass() const;
    // The vector is mass-normalised; PayloadManager::SetVehiclePMI takes the carrier-only value in
    // the same form.
    void SetPMI(const VECTOR3& pmi) const;
    void GetPMI(VECTOR3& pmi) const;
    // PayloadManager::SetVehicleCS takes the carrier-only areas in the same axis order.
    void SetCrossSections(const VECTOR3& cs) const;
    void GetCrossSections(VECTOR3& cs) const;
    void SetRotDrag(const VECTOR3& rd) const;
    void GetRotDrag(VECTOR3& rd) const;
    void SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const;
    // The three-point form; the overload below takes an array of `ntdvtx` vertices instead.
    void SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const;
    void SetTouchdownPoints(const TOUCHDOWNVTX* tdvtx, DWORD ntdvtx) const;
    double GetCOG_elev() const;
    void SetCameraOffset(const VECTOR3& co) const;
    void GetCameraOffset(VECTOR3& co) const;
    void SetCameraDefaultDirection(const VECTOR3& cd) const;
    // Same as the one-argument form plus a `tilt` value.
    void SetCameraDefaultDirection(const VECTOR3& cd, double tilt) const;
    void GetCameraDefaultDirection(VECTOR3& cd) const;
    // `F` is applied at `r`; both are VECTOR3 values passed by const reference.
    void AddForce(const VECTOR3& F, const VECTOR3& r) const;

    // Aerodynamics
    void CreateAirfoil(AIRFOIL_ORIENTATION align, const VECTOR3& ref, AirfoilCoeffFunc cf, double c,
                       double S, double A) const;
    // Unlike CreateAirfoil, this returns a handle and carries a `context` pointer with the
    // extended coefficient-function type.
    AIRFOILHANDLE CreateAirfoil3(AIRFOIL_ORIENTATION align, const VECTOR3& ref,
                                 AirfoilCoeffFuncEx cf, void* context, double c, double S,
                                 double A) const;
    // Takes a handle, so only airfoils made with CreateAirfoil3 can be removed one at a time;
    // those from CreateAirfoil, which returns nothing, go only through ClearAirfoilDefinitions.
    bool DelAirfoil(AIRFOILHANDLE hAirfoil) const;
    void ClearAirfoilDefinitions() const;
    void CreateVariableDragElement(const double* drag, double factor, const VECTOR3& ref) const;
    void ClearVariableDragElements() const;
    double GetLift() const;
    double GetDrag() const;

    // Propellant resources
    PROPELLANT_HANDLE CreatePropellantResource(double maxmass, double mass = -1.0,
                                               double efficiency = 1.0) const;
    // The handle is passed by non-const reference, so the call may change the caller's variable.
    void DelPropellantResource(PROPELLANT_HANDLE& ph) const;
    void ClearPropellantResources() const;
    void SetDefaultPropellantResource(PROPELLANT_HANDLE ph) const;
    PROPELLANT_HANDLE GetDefaultPropellantResource() const;
    PROPELLANT_HANDLE GetPropellantHandleByIndex(DWORD idx) const;
    DWORD GetPropellantCount() const;
    void SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const;
    double GetPropellantMass(PROPELLANT_HANDLE ph) const;
    void SetPropellantMaxMass(PROPELLANT_HANDLE ph, double maxmass) const;
    double GetPropellantMaxMass(PROPELLANT_HANDLE ph) const;
    double GetPropellantEfficiency(PROPELLANT_HANDLE ph) const;
    double GetPropellantFlowrate(PROPELLANT_HANDLE ph) const;
    double GetTotalPropellantMass() const;
    double GetFuelMass() const;
    double GetMaxFuelMass() const;

    // Thrusters
    THRUSTER_HANDLE CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxth0,
                                   PROPELLANT_HANDLE hp = NULL, double isp0 = 0.0,
                                   double isp_ref = 0.0, double p_ref = 101.4e3) const;
    // As with DelPropellantResource, the handle is taken by reference.
    bool DelThruster(THRUSTER_HANDLE& th) const;
    void ClearThrusterDefinitions() const;
    DWORD GetThrusterCount() const;
    THRUSTER_HANDLE GetThrusterHandleByIndex(DWORD idx) const;
    void SetThrusterResource(THRUSTER_HANDLE th, PROPELLANT_HANDLE ph) const;
    PROPELLANT_HANDLE GetThrusterResource(THRUSTER_HANDLE th) const;
    void SetThrusterRef(THRUSTER_HANDLE th, const VECTOR3& pos) const;
    void GetThrusterRef(THRUSTER_HANDLE th, VECTOR3& pos) const;
    void SetThrusterDir(THRUSTER_HANDLE th, const VECTOR3& dir) const;
    void GetThrusterDir(THRUSTER_HANDLE th, VECTOR3& dir) const;
    void SetThrusterMax0(THRUSTER_HANDLE th, double maxth0) const;
    double GetThrusterMax0(THRUSTER_HANDLE th) const;
    double GetThrusterMax(THRUSTER_HANDLE th) const;
    // Overload taking an explicit `p_ref` instead of the host's own.
    double GetThrusterMax(THRUSTER_HANDLE th, double p_ref) const;
    double GetThrusterIsp0(THRUSTER_HANDLE th) const;
    double GetThrusterIsp(THRUSTER_HANDLE th) const;
    // Overload with an explicit `p_ref`, mirroring GetThrusterMax.
    double GetThrusterIsp(THRUSTER_HANDLE th, double p_ref) const;
    void SetThrusterIsp(THRUSTER_HANDLE th, double isp) const;
    // Three-value form; `p_ref` has the same default as in CreateThruster.
    void SetThrusterIsp(THRUSTER_HANDLE th, double isp0, double isp_ref,
                        double p_ref = 101.4e3) const;
    void SetThrusterLevel(THRUSTER_HANDLE th, double level) const;
    void IncThrusterLevel(THRUSTER_HANDLE th, double dlevel) const;
    void SetThrusterLevel_SingleStep(THRUSTER_HANDLE th, double level) const;
    void IncThrusterLevel_SingleStep(THRUSTER_HANDLE th, double dlevel) const;
    double GetThrusterLevel(THRUSTER_HANDLE th) const;

    // Thruster groups
    THGROUP_HANDLE CreateThrusterGroup(THRUSTER_HANDLE* th, int nth, THGROUP_TYPE type) const;
    bool DelThrusterGroup(THGROUP_HANDLE thg, bool delth = false) const;
    bool DelThrusterGroup(THGROUP_TYPE type, bool delth = false) const;
    // Combines both lookup forms and takes the group handle by reference, like DelThruster.
    bool DelThrusterGroup(THGROUP_HANDLE& thg, THGROUP_TYPE type, bool delth = false) const;
    THGROUP_HANDLE GetThrusterGroupHandle(THGROUP_TYPE type) const;
    DWORD GetGroupThrusterCount(THGROUP_HANDLE thg) const;
    DWORD GetGroupThrusterCount(THGROUP_TYPE type) const;
    THRUSTER_HANDLE GetGroupThruster(THGROUP_HANDLE thg, DWORD idx) const;
    THRUSTER_HANDLE GetGroupThruster(THGROUP_TYPE type, DWORD idx) const;
    bool ThrusterGroupDefined(THGROUP_TYPE type) const;
    void SetThrusterGroupLevel(THGROUP_HANDLE thg, double level) const;
    void SetThrusterGroupLevel(THGROUP_TYPE type, double level) const;
    void IncThrusterGroupLevel(THGROUP_HANDLE thg, double dlevel) const;
    void IncThrusterGroupLevel(THGROUP_TYPE type, double dlevel) const;
    void IncThrusterGroupLevel_SingleStep(THGROUP_HANDLE thg, double dlevel) const;
    void IncThrusterGroupLevel_SingleStep(THGROUP_TYPE type, double dlevel) const;
    double GetThrusterGroupLevel(THGROUP_HANDLE thg) const;
    double GetThrusterGroupLevel(THGROUP_TYPE type) const;

    // Exhaust flames and particle streams
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, SURFHANDLE tex = 0) const;
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, double lofs,
                    SURFHANDLE tex = 0) const;
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, const VECTOR3& pos,
                    const VECTOR3& dir, SURFHANDLE tex = 0) const;
    // The only AddExhaust overload that is not const, and the only one taking a spec structure
    // instead of separate arguments.
    UINT AddExhaust(EXHAUSTSPEC* spec);
    bool DelExhaust(UINT idx) const;
    DWORD GetExhaustCount() const;
    // `pss` defaults to a null pointer.
    PSTREAM_HANDLE AddExhaustStream(THRUSTER_HANDLE th, PARTICLESTREAMSPEC* pss = 0) const;
    PSTREAM_HANDLE AddExhaustStream(THRUSTER_HANDLE th, const VECTOR3& pos,
                                    PARTICLESTREAMSPEC* pss = 0) const;
    PSTREAM_HANDLE AddParticleStream(PARTICLESTREAMSPEC* pss, const VECTOR3& pos,
                                     const VECTOR3& dir, double* lvl) const;
    bool DelExhaustStream(PSTREAM_HANDLE ch) const;

    // Meshes
    UINT AddMesh(const char* meshname, const VECTOR3* ofs = 0) const;
    UINT AddMesh(MESHHANDLE hMesh, const VECTOR3* ofs = 0) const;
    UINT InsertMesh(const char* meshname, UINT idx, const VECTOR3* ofs = 0) const;
    UINT InsertMesh(MESHHANDLE hMesh, UINT idx, const VECTOR3* ofs = 0) const;
    // `retain_anim` defaults to false.
    bool DelMesh(UINT idx, bool retain_anim = false) const;
    void ClearMeshes() const;  // keeps the animations
    // The explicit form of the overload above, which keeps the animations.
    void ClearMeshes(bool retain_anim) const;
    bool ShiftMesh(UINT idx, const VECTOR3& ofs) const;
    UINT GetMeshCount() const;
    const MESHHANDLE GetMeshTemplate(UINT idx) const;
    const char* GetMeshName(UINT idx) const;
    DEVMESHHANDLE GetDevMesh(VISHANDLE vis, UINT idx) const;
    void SetMeshVisibilityMode(UINT idx, WORD mode) const;
    WORD GetMeshVisibilityMode(UINT idx) const;
    void SetMeshVisibleInternal(UINT idx, bool visible) const;

    // Animations
    UINT CreateAnimation(double initial_state) const;
    bool DelAnimation(UINT anim) const;
    // `parent` defaults to NULL; passing a handle returned earlier chains this component under it.
    ANIMATIONCOMPONENT_HANDLE AddAnimationComponent(UINT anim, double state0, double state1,
                                                    MGROUP_TRANSFORM* trans,
                                                    ANIMATIONCOMPONENT_HANDLE parent = NULL) const;
    // Not const, unlike DelAnimation.
    bool DelAnimationComponent(UINT anim, ANIMATIONCOMPONENT_HANDLE hAC);
    bool SetAnimation(UINT anim, double state) const;
    double GetAnimation(UINT anim) const;

    // State and flight read-outs
    void GetStatus(VESSELSTATUS& status) const;
    // The extended status travels as an untyped pointer; the caller supplies the structure.
    void GetStatusEx(void* status) const;
    void DefSetState(const VESSELSTATUS* status) const;
    // The extended counterpart of DefSetState, again through an untyped pointer.
    void DefSetStateEx(const void* status) const;
    double GetAltitude() const;
    double GetPitch() const;
    double GetBank() const;
    double GetYaw() const;
    double GetSlipAngle() const;
    double GetAOA() const;
    double GetAirspeed() const;
    double GetGroundspeed() const;
    // The vector forms return bool alongside their output parameter.
    bool GetHorizonAirspeedVector(VECTOR3& v) const;
    bool GetAirspeedVector(REFFRAME frame, VECTOR3& v) const;
    bool GetGroundspeedVector(REFFRAME frame, VECTOR3& v) const;
    double GetDynPressure() const;
    double GetMachNumber() const;
    double GetAtmPressure() const;
    double GetAtmDensity() const;
    double GetAtmTemperature() const;
    // Returns a handle and writes the distance through the reference parameter.
    OBJHANDLE GetApDist(double& apdist) const;
    OBJHANDLE GetPeDist(double& pedist) const;
    bool GroundContact() const;
    const OBJHANDLE GetGravityRef() const;
    const OBJHANDLE GetSurfaceRef() const;
    OBJHANDLE GetEquPos(double& longitude, double& latitude, double& radius) const;
    void GetRotationMatrix(MATRIX3& R) const;
    void SetRotationMatrix(const MATRIX3& R) const;
    void GetAngularVel(VECTOR3& avel) const;
    void SetAngularVel(const VECTOR3& avel) const;
    void GetGlobalPos(VECTOR3& pos) const;
    void GetGlobalVel(VECTOR3& vel) const;
    void GetRelativePos(OBJHANDLE hRef, VECTOR3& pos) const;
    void GetRelativeVel(OBJHANDLE hRef, VECTOR3& vel) const;
    void Local2Global(const VECTOR3& local, VECTOR3& global) const;
    void Global2Local(const VECTOR3& global, VECTOR3& local) const;
    void Local2Rel(const VECTOR3& local, VECTOR3& rel) const;
    void GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const;
    void HorizonRot(const VECTOR3& loc, VECTOR3& hor) const;
    void HorizonInvRot(const VECTOR3& hor, VECTOR3& loc) const;

    // Scenario state
    void ParseScenarioLineEx(char* line, void* status) const;
    // VesselWithPM::clbkSaveState calls this before PayloadManager::clbkSaveState, so the default
    // lines precede the payload lines in a carrier's scenario block.
    void SaveDefaultState(FILEHANDLE scn) const;

    // Attachments
    ATTACHMENTHANDLE CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir,
                                      const VECTOR3& rot, const char* id, bool loose = false) const;
    bool DelAttachment(ATTACHMENTHANDLE attachment) const;
    void ClearAttachments() const;
    void SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos, const VECTOR3& dir,
                             const VECTOR3& rot) const;
    void GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir,
                             VECTOR3& rot) const;
    const char* GetAttachmentId(ATTACHMENTHANDLE attachment) const;
    OBJHANDLE GetAttachmentStatus(ATTACHMENTHANDLE attachment) const;
    // Counts one list, picked by `toparent` as in CreateAttachment.
    DWORD AttachmentCount(bool toparent) const;
    DWORD GetAttachmentIndex(ATTACHMENTHANDLE attachment) const;
    // Looks up by `toparent` and a position `i` in that list.
    ATTACHMENTHANDLE GetAttachmentHandle(bool toparent, DWORD i) const;
    bool AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment,
                     ATTACHMENTHANDLE child_attachment) const;
    // `vel` defaults to 0.0.
    bool DetachChild(ATTACHMENTHANDLE attachment, double vel = 0.0) const;

    // Docking ports
    void SetDockParams(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const;
    // Returns a handle, unlike SetDockParams, which returns nothing.
    DOCKHANDLE CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const;
    bool DelDock(DOCKHANDLE hDock) const;
    void ClearDockDefinitions() const;
    UINT DockCount() const;
    DOCKHANDLE GetDockHandle(UINT n) const;
    OBJHANDLE GetDockStatus(DOCKHANDLE hDock) const;
    void GetDockParams(DOCKHANDLE hDock, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const;
    int Dock(OBJHANDLE target, UINT n, UINT tgtn, UINT mode) const;
    // `exclude` defaults to a null handle.
    bool Undock(UINT n, const OBJHANDLE exclude = 0) const;

    // Aerodynamic control surfaces
    void CreateControlSurface(AIRCTRL_TYPE type, double area, double dCl, const VECTOR3& ref,
                              int axis = AIRCTRL_AXIS_AUTO, UINT anim = (UINT)-1) const;
    // Like CreateControlSurface but returns a handle.
    CTRLSURFHANDLE CreateControlSurface2(AIRCTRL_TYPE type, double area, double dCl,
                                         const VECTOR3& ref, int axis = AIRCTRL_AXIS_AUTO,
                                         UINT anim = (UINT)-1) const;
    // `delay` sits before `anim`, so a CreateControlSurface2 call that passes `anim` positionally
    // would, moved here unchanged, put the animation index into `delay` (UINT converts to double
    // silently).
    CTRLSURFHANDLE CreateControlSurface3(AIRCTRL_TYPE type, double area, double dCl,
                                         const VECTOR3& ref, int axis = AIRCTRL_AXIS_AUTO,
                                         double delay = 1.0, UINT anim = (UINT)-1) const;
    void SetControlSurfaceLevel(AIRCTRL_TYPE type, double level) const;
    // The three-argument form adds `direct`.
    void SetControlSurfaceLevel(AIRCTRL_TYPE type, double level, bool direct) const;
    double GetControlSurfaceLevel(AIRCTRL_TYPE type) const;

    // The legacy aerodynamic model of vessels without airfoils
    void SetLiftCoeffFunc(LiftCoeffFunc lcf) const;
    void SetPitchMomentScale(double scale) const;
    double GetPitchMomentScale() const;
    void SetYawMomentScale(double scale) const;
    double GetYawMomentScale() const;
    void SetTrimScale(double scale) const;
    double GetTrimScale() const;
    void SetWingAspect(double aspect) const;
    double GetWingAspect() const;
    void SetWingEffectiveness(double eff) const;
    double GetWingEffectiveness() const;

    // Ground contact
    void SetSurfaceFrictionCoeff(double mu_lng, double mu_lat) const;
    void SetCOG_elev(double h) const;

    // Legacy exhaust references
    void ClearExhaustRefs() const;
    void ClearAttExhaustRefs() const;

    // The pilot's controls and the host's attitude autopilots
    double GetManualControlLevel(THGROUP_TYPE thgt, DWORD mode = MANCTRL_ATTMODE,
                                 DWORD device = MANCTRL_ANYDEVICE) const;
    int GetAttitudeMode() const;
    bool SetAttitudeMode(int mode) const;
    // The four navigation-mode operations are not const, unlike SetAttitudeMode.
    bool ToggleNavmode(int mode);
    bool ActivateNavmode(int mode);
    bool DeactivateNavmode(int mode);
    bool GetNavmodeState(int mode);
    bool SetGravityGradientDamping(double damp) const;
    double GetGravityGradientDamping() const;

    // Orbit, altitude, default fuel-specific impulse
    bool GetElements(OBJHANDLE hRef, ELEMENTS& el, ORBITPARAM* prm = 0, double mjd_ref = 0,
                     int frame = FRAME_ECL) const;
    // Not const, unlike the parameterless GetAltitude; `reslvl` is an optional output pointer.
    double GetAltitude(AltitudeMode mode, int* reslvl = 0);
    double GetISP() const;
    void SetISP(double isp) const;

    // Navigation radios, transponder and flight recorder
    void EnableTransponder(bool enable) const;
    void InitNavRadios(DWORD nnav) const;
    bool Playback() const;
    void RecordEvent(const char* event_type, const char* event) const;

  protected:
    // VESSEL's only data besides the two shorts below, so every host call made by the const
    // operations goes through this pointer.
    sim::HostVessel* vessel;  // the host's record of this vessel
    // Modules read this and `version` through the inline accessors compiled into them, so these
    // fields' offsets are part of the binary interface.
    short flightmodel;
    short version;
};

#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif

// The first class in the chain with virtual operations, so its virtual table begins with
// clbkSetClassCaps.
class OAPIFUNC VESSEL2 : public VESSEL {
  public:
    VESSEL2(OBJHANDLE hVessel, int fmodel = 1);

    virtual void clbkSetClassCaps(FILEHANDLE cfg);
    // VesselWithPM overrides this to write SaveDefaultState's lines and then the payload lines.
    virtual void clbkSaveState(FILEHANDLE scn);
    virtual void clbkLoadStateEx(FILEHANDLE scn, void* status);
    virtual void clbkSetStateEx(const void* status);
    virtual void clbkPostCreation();
    virtual void clbkFocusChanged(bool getfocus, OBJHANDLE hNewVessel, OBJHANDLE hOldVessel);
    virtual void clbkPreStep(double simt, double simdt, double mjd);
    virtual void clbkPostStep(double simt, double simdt, double mjd);
    virtual bool clbkPlaybackEvent(double simt, double event_t, const char* event_type,
                                   const char* event);
    virtual void clbkVisualCreated(VISHANDLE vis, int refcount);
    virtual void clbkVisualDestroyed(VISHANDLE vis, int refcount);
    // Returns void and draws into an HDC; VESSEL3 adds a Sketchpad overload that returns bool.
    virtual void clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hDC);
    virtual void clbkRCSMode(int mode);
    virtual void clbkADCtrlMode(DWORD mode);
    virtual void clbkHUDMode(int mode);
    virtual void clbkMFDMode(int mfd, int mode);
    virtual void clbkNavMode(int mode, bool active);
    virtual void clbkDockEvent(int dock, OBJHANDLE mate);
    virtual void clbkAnimate(double simt);
    virtual int clbkConsumeDirectKey(char* kstate);
    virtual int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate);
    virtual bool clbkLoadGenericCockpit();
    virtual bool clbkLoadPanel(int id);
    virtual bool clbkPanelMouseEvent(int id, int event, int mx, int my);
    virtual bool clbkPanelRedrawEvent(int id, int event, SURFHANDLE surf);
    virtual bool clbkLoadVC(int id);
    virtual bool clbkVCMouseEvent(int id, int event, VECTOR3& p);
    virtual bool clbkVCRedrawEvent(int id, int event, SURFHANDLE surf);
};

class OAPIFUNC VESSEL3 : public VESSEL2 {
  public:
    // VesselWithPM<Carrier, VESSEL3> builds on this class, matching
    // PayloadManager::kVesselVersion.
    VESSEL3(OBJHANDLE hVessel, int fmodel = 1);

    using VESSEL2::clbkDrawHUD;
    using VESSEL2::clbkPanelMouseEvent;
    using VESSEL2::clbkPanelRedrawEvent;

    // Declaring this overload would hide VESSEL2's four-argument clbkPanelMouseEvent from lookup
    // through VESSEL3; the using-declarations above keep it visible. Its table entry follows all
    // of VESSEL2's.
    virtual bool clbkPanelMouseEvent(int id, int event, int mx, int my, void* context);
    // Likewise kept beside VESSEL2's three-argument form by the using-declaration.
    virtual bool clbkPanelRedrawEvent(int id, int event, SURFHANDLE surf, void* context);
    // All three parameters have defaults, so it can be called with none.
    virtual int clbkGeneric(int msgid = 0, int prm = 0, void* context = NULL);
    virtual bool clbkLoadPanel2D(int id, PANELHANDLE hPanel, DWORD viewW, DWORD viewH);
    // Overloads VESSEL2's HDC version, which the using-declaration keeps reachable.
    virtual bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp);
    virtual void clbkRenderHUD(int mode, const HUDPAINTSPEC* hps, SURFHANDLE hDefaultTex);
    // Results come back through the references `F` and `pos`.
    virtual void clbkGetRadiationForce(const VECTOR3& mflux, VECTOR3& F, VECTOR3& pos);

    // 2-D instrument panels (accepted; the headless host shows no panels)
    bool SetPanelBackground(PANELHANDLE hPanel, SURFHANDLE* hSurf, DWORD nsurf, MESHHANDLE hMesh,
                            DWORD width, DWORD height, DWORD baseline = 0, DWORD scrollflag = 0);
    // These panel operations are neither virtual nor const.
    bool SetPanelScaling(PANELHANDLE hPanel, double defscale, double extscale);
    bool RegisterPanelMFDGeometry(PANELHANDLE hPanel, int MFD_id, int nmesh, int ngroup);
    // Two RegisterPanelArea overloads: this one has optional `surf` and `context`; the other takes
    // a texture rectangle and `bkmode`.
    int RegisterPanelArea(PANELHANDLE hPanel, int id, const RECT& pos, int draw_event,
                          int mouse_event, SURFHANDLE surf = NULL, void* context = NULL);
    int RegisterPanelArea(PANELHANDLE hPanel, int id, const RECT& pos, const RECT& texpos,
                          int draw_event, int mouse_event, int bkmode, void* context = NULL);
};

// The current vessel base class: a navigation-process callback and MFD modes of the vessel's
// own, which work like the global ones while the vessel exists.
class OAPIFUNC VESSEL4 : public VESSEL3 {
  public:
    VESSEL4(OBJHANDLE hVessel, int fmodel = 1);

    // VESSEL4's one new virtual operation; its slot follows VESSEL3's. A carrier on
    // VesselWithPM<..., VESSEL3> has no such slot.
    virtual int clbkNavProcess(int mode);

    // The int returned is the `mode` value UnregisterMFDMode takes.
    int RegisterMFDMode(const MFDMODESPECEX& spec);
    bool UnregisterMFDMode(int mode);
};
