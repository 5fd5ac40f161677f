// The host's value types, handles, constants and free functions (the oapi* interface).
// Modules compile against this; the headless host runtime implements it. Windows types and
// functions come from <windows.h>: the system's on Windows, host/winapi's stand-in elsewhere.
#pragma once

#include <windows.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

// Exported, unmangled entry points of modules; functions and classes the host exports.
#ifdef _WIN32
#define DLLCLBK extern "C" __declspec(dllexport)
// On Windows, OAPIFUNC marks the host functions and classes below as imported from the host, so a
// module links against the host's exports rather than defining them; DLLCLBK instead exports a
// module's own callbacks under their plain C names.
#define OAPIFUNC __declspec(dllimport)
#else
// Elsewhere, both macros only give the symbol default visibility. DLLCLBK keeps extern "C", so the
// host can still find a module callback by its unmangled name, and OAPIFUNC declarations are left
// for the dynamic linker to resolve when the module is loaded.
#define DLLCLBK extern "C" __attribute__((visibility("default")))
#define OAPIFUNC __attribute__((visibility("default")))
#endif

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------
const double PI = 3.14159265358979323846;
// PI05 is a quarter turn and PI2 a full turn, in radians, the unit every angle in this interface
// uses (arot, ELEMENTS, surf_hdg).
const double PI05 = PI / 2.0;
const double PI2 = 2.0 * PI;
// Multiply by RAD to go from degrees to radians and by DEG to go back: 90 * RAD = PI05 ≈ 1.5708,
// and PI05 * DEG = 90.
const double RAD = PI / 180.0;  // degrees -> radians
const double DEG = 180.0 / PI;  // radians -> degrees
const double C0 = 299792458.0;  // speed of light [m/s]
const double TAUA = 499.004783806;
// AU is computed from C0 and TAUA rather than written as its own literal, so it always agrees
// exactly with those two constants.
const double AU = C0 * TAUA;
// GGRAV and G are separate constants. GGRAV belongs in a force between two masses; G is a fixed
// acceleration that does not depend on any body.
const double GGRAV = 6.67259e-11;  // gravitational constant [m^3 kg^-1 s^-2]
const double G = 9.81;             // standard gravity [m/s^2]
const double ATMP = 101.4e3;       // sea-level pressure [Pa]
const double ATMD = 1.293;         // sea-level density [kg/m^3]

// ---------------------------------------------------------------------------
// Value types
// ---------------------------------------------------------------------------
typedef union {
    // data[0..2] and x, y, z share the same three doubles, so a loop over data and named access
    // read and write the same values.
    double data[3];
    struct {
        double x, y, z;
    };
} VECTOR3;

typedef union {
    double data[4];
    struct {
        double x, y, z, w;
    };
} VECTOR4;

// Row-major means data[i * 3 + j] is row i, column j: m11 is data[0], m12 is data[1] and m21 is
// data[3]. mul(MATRIX3, MATRIX3) relies on this layout.
typedef union {  // row-major 3x3
    double data[9];
    struct {
        double m11, m12, m13, m21, m22, m23, m31, m32, m33;
    };
} MATRIX3;

typedef union {
    double data[16];
    struct {
        double m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44;
    };
} MATRIX4;

typedef struct {
    float r, g, b, a;
} COLOUR4;

// Every vector operator below builds its result through _V, so none of them change their operands;
// only the compound forms assign back.
inline VECTOR3 _V(double x, double y, double z) {
    VECTOR3 v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}
// The arguments are taken row by row, so _M(1, 2, 3, 4, 5, 6, 7, 8, 9) gives m12 = 2, m21 = 4, and
// data[1] = 2.
inline MATRIX3 _M(double m11, double m12, double m13, double m21, double m22, double m23,
                  double m31, double m32, double m33) {
    MATRIX3 m;
    m.m11 = m11, m.m12 = m12, m.m13 = m13;
    m.m21 = m21, m.m22 = m22, m.m23 = m23;
    m.m31 = m31, m.m32 = m32, m.m33 = m33;
    return m;
}
// Multiplying by this matrix with mul or tmul returns the vector unchanged.
inline MATRIX3 identity() {
    return _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
}

// Component-wise: _V(1, 2, 3) + _V(4, 5, 6) is (5, 7, 9).
inline VECTOR3 operator+(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline VECTOR3 operator-(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline VECTOR3 operator-(const VECTOR3& a) {
    return _V(-a.x, -a.y, -a.z);
}
inline VECTOR3 operator*(const VECTOR3& a, double f) {
    return _V(a.x * f, a.y * f, a.z * f);
}
inline VECTOR3 operator*(double f, const VECTOR3& a) {
    return a * f;
}
// Each component is divided by f with no check for zero; with IEEE doubles, f = 0 gives infinite
// or NaN components.
inline VECTOR3 operator/(const VECTOR3& a, double f) {
    return _V(a.x / f, a.y / f, a.z / f);
}
// The sum is computed in full before it is assigned, so a += a doubles a correctly even though
// both parameters name the same object.
inline VECTOR3& operator+=(VECTOR3& a, const VECTOR3& b) {
    return a = a + b;
}
inline VECTOR3& operator-=(VECTOR3& a, const VECTOR3& b) {
    return a = a - b;
}
inline VECTOR3& operator*=(VECTOR3& a, double f) {
    return a = a * f;
}
inline VECTOR3& operator/=(VECTOR3& a, double f) {
    return a = a / f;
}

inline double dotp(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Right-handed cross product: crossp(_V(1, 0, 0), _V(0, 1, 0)) gives (0, 0, 1), and swapping the
// arguments flips the sign.
inline VECTOR3 crossp(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// The square root of the vector's dot product with itself: length(_V(3, 4, 0)) is 5.
inline double length(const VECTOR3& a) {
    return std::sqrt(dotp(a, a));
}
// unit and normalise divide by the length, so the zero vector becomes NaN components instead of
// raising an error; normalise changes its argument in place.
inline VECTOR3 unit(const VECTOR3& a) {
    return a / length(a);
}
inline void normalise(VECTOR3& a) {
    a /= length(a);
}

// A·b
inline VECTOR3 mul(const MATRIX3& A, const VECTOR3& b) {
    // Each result component is one row of A dotted with b: row 1 of A with b gives x, row 2 gives
    // y, row 3 gives z.
    return _V(A.m11 * b.x + A.m12 * b.y + A.m13 * b.z, A.m21 * b.x + A.m22 * b.y + A.m23 * b.z,
              A.m31 * b.x + A.m32 * b.y + A.m33 * b.z);
}
// Aᵀ·b
inline VECTOR3 tmul(const MATRIX3& A, const VECTOR3& b) {
    // Uses A's columns instead of its rows. For a rotation matrix, whose transpose is its inverse,
    // tmul(A, mul(A, b)) gives b back.
    return _V(A.m11 * b.x + A.m21 * b.y + A.m31 * b.z, A.m12 * b.x + A.m22 * b.y + A.m32 * b.z,
              A.m13 * b.x + A.m23 * b.y + A.m33 * b.z);
}
// A·B
inline MATRIX3 mul(const MATRIX3& A, const MATRIX3& B) {
    // r is a fresh local, so mul(A, A) works: the inputs are only read, and r is returned after
    // every entry is filled.
    MATRIX3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.data[i * 3 + j] = A.data[i * 3] * B.data[j] + A.data[i * 3 + 1] * B.data[3 + j] +
                                A.data[i * 3 + 2] * B.data[6 + j];
    return r;
}

// ---------------------------------------------------------------------------
// Opaque handles
// ---------------------------------------------------------------------------
typedef void* OBJHANDLE;
typedef void* VISHANDLE;
typedef void* MESHHANDLE;
// Every handle except DEVMESHHANDLE is a plain void*, so the compiler lets any of them be passed
// where another is expected; only DEVMESHHANDLE, as int*, is a distinct type.
typedef int* DEVMESHHANDLE;
typedef void* SURFHANDLE;
typedef void* FILEHANDLE;
typedef void* THRUSTER_HANDLE;
typedef void* THGROUP_HANDLE;
typedef void* PROPELLANT_HANDLE;
typedef void* PSTREAM_HANDLE;
typedef void* DOCKHANDLE;
typedef void* ATTACHMENTHANDLE;
typedef void* AIRFOILHANDLE;
typedef void* CTRLSURFHANDLE;
typedef void* NAVHANDLE;
typedef void* ANIMATIONCOMPONENT_HANDLE;
typedef void* PANELHANDLE;

// Result of MFD mode message procedures: int where pointers are 32 bits wide (as the 2016 host
// declares it), pointer-sized elsewhere, so that it holds the MFD object the procedure makes.
#if INTPTR_MAX > INT32_MAX
typedef LRESULT OAPI_MSGTYPE;
#else
// This is the return type of the msgproc in MFDMODESPECEX below, which is how a mode's message
// procedure hands its MFD object back.
typedef int OAPI_MSGTYPE;
#endif

// ---------------------------------------------------------------------------
// Vessel status records
// ---------------------------------------------------------------------------
typedef struct {
    VECTOR3 rpos;  // position relative to rbody, global axes [m]
    VECTOR3 rvel;  // velocity relative to rbody, global axes [m/s]
    VECTOR3 vrot;  // angular velocity, vessel axes [rad/s]; landed: x = CoG altitude
    VECTOR3 arot;  // Euler angles of the local->global rotation [rad]
    double fuel;   // propellant level 0..1 of the default resource
    double eng_main;
    double eng_hovr;
    OBJHANDLE rbody;
    OBJHANDLE base;
    int port;
    int status;         // 0 free flight, 1 landed
    VECTOR3 vdata[10];  // vdata[0] when landed: (longitude, latitude, heading) [rad]
    double fdata[10];
    DWORD flag[10];
} VESSELSTATUS;

typedef struct {
    // The struct holds only pointers and counts for its fuel, thruster and dock lists; the arrays
    // themselves live wherever the caller put them, and each count tells how many entries its
    // pointer covers.
    DWORD version;  // 2
    // Holds the VS_ bits defined below.
    DWORD flag;
    OBJHANDLE rbody;
    OBJHANDLE base;
    int port;
    int status;
    VECTOR3 rpos, rvel, vrot, arot;
    double surf_lng, surf_lat, surf_hdg;
    DWORD nfuel;
    struct FUELSPEC {
        DWORD idx;
        double level;
    } * fuel;
    DWORD nthruster;
    struct THRUSTSPEC {
        DWORD idx;
        double level;
    } * thruster;
    DWORD ndockinfo;
    struct DOCKINFOSPEC {
        DWORD idx, ridx;
        OBJHANDLE rvessel;
    } * dockinfo;
    DWORD xpdr;
} VESSELSTATUS2;

// Each flag is its own bit, so they combine with |: VS_FUELLIST | VS_THRUSTLIST is 0x0A.
#define VS_FUELRESET 0x00000001
#define VS_FUELLIST 0x00000002
#define VS_THRUSTRESET 0x00000004
#define VS_THRUSTLIST 0x00000008
#define VS_DOCKINFOLIST 0x00000010

// ---------------------------------------------------------------------------
// Thrusters, exhaust, particle streams
// ---------------------------------------------------------------------------
enum THGROUP_TYPE {
    // The predefined groups run without gaps from THGROUP_MAIN = 0 to THGROUP_ATT_BACK = 14.
    THGROUP_MAIN = 0,
    THGROUP_RETRO,
    THGROUP_HOVER,
    THGROUP_ATT_PITCHUP,
    THGROUP_ATT_PITCHDOWN,
    THGROUP_ATT_YAWLEFT,
    THGROUP_ATT_YAWRIGHT,
    THGROUP_ATT_BANKLEFT,
    THGROUP_ATT_BANKRIGHT,
    THGROUP_ATT_RIGHT,
    THGROUP_ATT_LEFT,
    THGROUP_ATT_UP,
    THGROUP_ATT_DOWN,
    THGROUP_ATT_FORWARD,
    THGROUP_ATT_BACK,
    // Values from 15 up to 0x3F name no group; the user range covers 0x40 to 0xFF.
    THGROUP_USER = 0x40,
    THGROUP_USER_LAST = 0xFF
};

typedef struct {
    THRUSTER_HANDLE th;
    double* level;
    VECTOR3* lpos;
    VECTOR3* ldir;
    double lsize, wsize;
    double lofs;
    double modulate;
    SURFHANDLE tex;
    DWORD flags;
    UINT id;
} EXHAUSTSPEC;

// Separate bits for EXHAUSTSPEC.flags, which may be combined.
#define EXHAUST_CONSTANTLEVEL 0x0001
#define EXHAUST_CONSTANTPOS 0x0002
#define EXHAUST_CONSTANTDIR 0x0004

typedef struct {
    DWORD flags;
    double srcsize;
    double srcrate;
    double v0;
    double srcspread;
    double lifetime;
    double growthrate;
    double atmslowdown;
    enum LTYPE { EMISSIVE = 0, DIFFUSE = 1 } ltype;
    // These enums are nested in the struct, so code outside it names them with the prefix, for
    // example PARTICLESTREAMSPEC::LVL_LIN.
    enum LEVELMAP { LVL_FLAT = 0, LVL_LIN, LVL_SQRT, LVL_PLIN, LVL_PSQRT } levelmap;
    double lmin, lmax;
    enum ATMSMAP { ATM_FLAT = 0, ATM_PLIN, ATM_PLOG } atmsmap;
    double amin, amax;
    SURFHANDLE tex;
} PARTICLESTREAMSPEC;

// ---------------------------------------------------------------------------
// Meshes, materials, animations
// ---------------------------------------------------------------------------
#define MESHVIS_NEVER 0x00
#define MESHVIS_EXTERNAL 0x01
#define MESHVIS_COCKPIT 0x02
// MESHVIS_ALWAYS is 0x03, the external and cockpit bits together; MESHVIS_VC (0x04) and
// MESHVIS_EXTPASS (0x10) are separate bits that it does not include.
#define MESHVIS_ALWAYS (MESHVIS_EXTERNAL | MESHVIS_COCKPIT)
#define MESHVIS_VC 0x04
#define MESHVIS_EXTPASS 0x10

typedef struct {
    COLOUR4 diffuse;
    COLOUR4 ambient;
    COLOUR4 specular;
    COLOUR4 emissive;
    float power;
} MATERIAL;

// A UINT with all bits set, a value no real count or index below it reaches.
#define LOCALVERTEXLIST (static_cast<UINT>(-1))
// Only reinterprets the pointer as UINT*; the values it points to are not converted.
#define MAKEGROUPARRAY(x) (reinterpret_cast<UINT*>(x))

// The module owns its transforms and deletes them through their own types: Type() is the only
// virtual operation, there is no virtual destructor.
class MGROUP_TRANSFORM {
  public:
    // NULLTRANSFORM, ROTATE, TRANSLATE and SCALE are 0 to 3 in that order; each derived class
    // below returns its own value from Type().
    enum TYPE { NULLTRANSFORM, ROTATE, TRANSLATE, SCALE };
    // No mesh groups: grp is null and ngrp is 0.
    MGROUP_TRANSFORM() : mesh(0), grp(nullptr), ngrp(0) {}
    // Keeps the caller's grp pointer instead of copying the group indices, so that array has to
    // stay alive as long as the transform is used.
    MGROUP_TRANSFORM(UINT _mesh, UINT* _grp, UINT _ngrp) : mesh(_mesh), grp(_grp), ngrp(_ngrp) {}
    // Code holding a base pointer can switch on Type() and then static_cast to the matching class
    // below to reach its fields.
    virtual TYPE Type() const { return NULLTRANSFORM; }
    UINT mesh;
    UINT* grp;
    UINT ngrp;
};

class MGROUP_ROTATE : public MGROUP_TRANSFORM {
  public:
    MGROUP_ROTATE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _ref, const VECTOR3& _axis,
                  float _angle)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), ref(_ref), axis(_axis), angle(_angle) {}
    TYPE Type() const override { return ROTATE; }
    VECTOR3 ref;
    VECTOR3 axis;
    float angle;  // [rad]
};

class MGROUP_TRANSLATE : public MGROUP_TRANSFORM {
  public:
    MGROUP_TRANSLATE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _shift)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), shift(_shift) {}
    TYPE Type() const override { return TRANSLATE; }
    VECTOR3 shift;
};

class MGROUP_SCALE : public MGROUP_TRANSFORM {
  public:
    MGROUP_SCALE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _ref, const VECTOR3& _scale)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), ref(_ref), scale(_scale) {}
    TYPE Type() const override { return SCALE; }
    // ref is the point the scaling is taken about, and scale gives one factor for each axis.
    VECTOR3 ref;
    VECTOR3 scale;
};

// ---------------------------------------------------------------------------
// Aerodynamics, touchdown points
// ---------------------------------------------------------------------------
enum AIRFOIL_ORIENTATION { LIFT_VERTICAL = 0, LIFT_HORIZONTAL = 1, FORCE_AND_MOMENT = 2 };

// A forward declaration is enough here, because the coefficient callbacks below only take a
// pointer to VESSEL.
class VESSEL;
typedef void (*AirfoilCoeffFunc)(double aoa, double M, double Re, double* cl, double* cm,
                                 double* cd);
// The Ex form adds the vessel and an untyped context pointer. Both forms return the three
// coefficients through the cl, cm and cd pointers.
typedef void (*AirfoilCoeffFuncEx)(VESSEL* v, double aoa, double M, double Re, void* context,
                                   double* cl, double* cm, double* cd);

typedef struct {
    VECTOR3 pos;
    double stiffness;
    double damping;
    double mu;
    double mu_lng;
} TOUCHDOWNVTX;

typedef struct {
    int W, H;    // HUD size [pixels]
    int CX, CY;  // HUD centre [pixels]
    double Scale;
    int Markersize;
} HUDPAINTSPEC;

// FRAME_GLOBAL through FRAME_HORIZON are 0 to 3.
typedef enum { FRAME_GLOBAL, FRAME_LOCAL, FRAME_REFLOCAL, FRAME_HORIZON } REFFRAME;

// These are plain macros, numerically equal to FRAME_GLOBAL and FRAME_LOCAL, so the compiler will
// not catch one being passed where the other is meant.
#define FRAME_ECL 0
#define FRAME_EQU 1

enum AltitudeMode { ALTMODE_MEANRAD, ALTMODE_GROUND };

// Legacy aerodynamic model: lift coefficient as a function of the angle of attack [rad].
typedef double (*LiftCoeffFunc)(double aoa);

// Aerodynamic control surfaces
enum AIRCTRL_TYPE {
    AIRCTRL_ELEVATOR = 0,
    AIRCTRL_RUDDER = 1,
    AIRCTRL_AILERON = 2,
    AIRCTRL_FLAP = 3,
    AIRCTRL_ELEVATORTRIM = 4,
    AIRCTRL_RUDDERTRIM = 5
};
// Five values, 0 to 4, where 0 is the automatic choice.
#define AIRCTRL_AXIS_AUTO 0
#define AIRCTRL_AXIS_YPOS 1
#define AIRCTRL_AXIS_YNEG 2
#define AIRCTRL_AXIS_XPOS 3
#define AIRCTRL_AXIS_XNEG 4

// The pilot's manual control: which attitude mode, which input device.
#define MANCTRL_ATTMODE 0
#define MANCTRL_REVMODE 1
#define MANCTRL_ROTMODE 2
#define MANCTRL_LINMODE 3
#define MANCTRL_ANYMODE 4
// The device values 0 to 2 overlap the mode values above, so only the parameter a value is passed
// to tells which set is meant.
#define MANCTRL_KEYBOARD 0
#define MANCTRL_JOYSTICK 1
#define MANCTRL_ANYDEVICE 2

// Attitude thruster modes
#define RCS_NONE 0
#define RCS_ROT 1
#define RCS_LIN 2

// The host's navigation (attitude autopilot) modes
#define NAVMODE_KILLROT 1
#define NAVMODE_HLEVEL 2
#define NAVMODE_PROGRADE 3
#define NAVMODE_RETROGRADE 4
#define NAVMODE_NORMAL 5
#define NAVMODE_ANTINORMAL 6
#define NAVMODE_HOLDALT 7

// Every docking port at once (Undock).
const UINT ALLDOCKS = static_cast<UINT>(-1);

// clbkGeneric messages of the script interpreter
#define VMSG_LUAINTERPRETER 0x0001
#define VMSG_LUAINSTANCE 0x0002
// Module-defined messages start at 0x1000, well above the interpreter messages 0x0001 and 0x0002.
#define VMSG_USER 0x1000

// Osculating elements: semi-major axis [m], eccentricity, inclination, longitude of the
// ascending node, longitude of periapsis, mean longitude at the epoch [rad].
typedef struct {
    double a, e, i, theta, omegab, L;
} ELEMENTS;

// Parameters derived from the elements: semi-minor axis, periapsis and apoapsis distance [m],
// mean, true and eccentric anomaly, mean and true longitude [rad], linear eccentricity [m],
// period, time to periapsis and to apoapsis [s].
typedef struct {
    double SMi, PeD, ApD, MnA, TrA, MnL, TrL, EcA, Lec, T, PeT, ApT;
} ORBITPARAM;

// Cockpit modes and HUD modes
#define COCKPIT_GENERIC 1
// Cockpit modes are numbered from 1, while HUD modes start with HUD_NONE = 0.
#define COCKPIT_PANELS 2
#define COCKPIT_VIRTUAL 3
#define HUD_NONE 0
#define HUD_ORBIT 1
#define HUD_SURFACE 2
#define HUD_DOCKING 3

// Panel areas: when they are redrawn, how the background is mapped onto them.
#define PANEL_REDRAW_NEVER 0x00
// The redraw values are separate bits and may be ORed: PANEL_REDRAW_ALWAYS | PANEL_REDRAW_MOUSE is
// 0x03.
#define PANEL_REDRAW_ALWAYS 0x01
#define PANEL_REDRAW_MOUSE 0x02
#define PANEL_REDRAW_USER 0x04
#define PANEL_REDRAW_INIT 0x08
// The mapping values count 0 to 3 and are not bits. PANEL_MAP_BGONREQUEST (0x03) equals BACKGROUND
// | CURRENT numerically, so these must not be ORed.
#define PANEL_MAP_NONE 0x00
#define PANEL_MAP_BACKGROUND 0x01
#define PANEL_MAP_CURRENT 0x02
#define PANEL_MAP_BGONREQUEST 0x03

// No colour key in a blit.
#define SURF_NO_CK 0xFFFFFFFF

// Where an MFD sits on a 2-D panel, and the meshes of a virtual cockpit's HUD and MFDs.
typedef struct {
    RECT pos;
    int nbt_left, nbt_right;
    int bt_yofs, bt_ydist;
} MFDSPEC;
typedef struct {
    DWORD nmesh, ngroup;
    VECTOR3 hudcnt;
    double size;
} VCHUDSPEC;
typedef struct {
    DWORD nmesh, ngroup;
} VCMFDSPEC;

// The arguments come in RECT's own order, left, top, right, bottom: _R(0, 0, 256, 128) is right -
// left = 256 wide and bottom - top = 128 high.
inline RECT _R(int left, int top, int right, int bottom) {
    RECT r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

// The object type codes leave gaps: 0 to 4, then 10 for vessels and 20 for surface bases.
#define OBJTP_INVALID 0
#define OBJTP_GENERIC 1
#define OBJTP_CBODY 2
#define OBJTP_STAR 3
#define OBJTP_PLANET 4
#define OBJTP_VESSEL 10
#define OBJTP_SURFBASE 20

// ---------------------------------------------------------------------------
// Keyboard (DirectInput scan codes)
// ---------------------------------------------------------------------------
#define OAPI_KEY_ESCAPE 0x01
// Scan codes follow the keyboard's physical layout, not the alphabet: Q is 0x10, the row below
// starts with A at 0x1E, and Z is 0x2C.
#define OAPI_KEY_1 0x02
#define OAPI_KEY_2 0x03
#define OAPI_KEY_3 0x04
#define OAPI_KEY_4 0x05
#define OAPI_KEY_5 0x06
#define OAPI_KEY_6 0x07
#define OAPI_KEY_7 0x08
#define OAPI_KEY_8 0x09
#define OAPI_KEY_9 0x0A
#define OAPI_KEY_0 0x0B
#define OAPI_KEY_MINUS 0x0C
#define OAPI_KEY_EQUALS 0x0D
#define OAPI_KEY_BACK 0x0E
#define OAPI_KEY_TAB 0x0F
#define OAPI_KEY_Q 0x10
#define OAPI_KEY_W 0x11
#define OAPI_KEY_E 0x12
#define OAPI_KEY_R 0x13
#define OAPI_KEY_T 0x14
#define OAPI_KEY_Y 0x15
#define OAPI_KEY_U 0x16
#define OAPI_KEY_I 0x17
#define OAPI_KEY_O 0x18
#define OAPI_KEY_P 0x19
#define OAPI_KEY_LBRACKET 0x1A
#define OAPI_KEY_RBRACKET 0x1B
#define OAPI_KEY_RETURN 0x1C
#define OAPI_KEY_LCONTROL 0x1D
#define OAPI_KEY_A 0x1E
#define OAPI_KEY_S 0x1F
#define OAPI_KEY_D 0x20
#define OAPI_KEY_F 0x21
#define OAPI_KEY_G 0x22
#define OAPI_KEY_H 0x23
#define OAPI_KEY_J 0x24
#define OAPI_KEY_K 0x25
#define OAPI_KEY_L 0x26
#define OAPI_KEY_SEMICOLON 0x27
#define OAPI_KEY_APOSTROPHE 0x28
#define OAPI_KEY_GRAVE 0x29
#define OAPI_KEY_LSHIFT 0x2A
#define OAPI_KEY_BACKSLASH 0x2B
#define OAPI_KEY_Z 0x2C
#define OAPI_KEY_X 0x2D
#define OAPI_KEY_C 0x2E
#define OAPI_KEY_V 0x2F
#define OAPI_KEY_B 0x30
#define OAPI_KEY_N 0x31
#define OAPI_KEY_M 0x32
#define OAPI_KEY_COMMA 0x33
#define OAPI_KEY_PERIOD 0x34
#define OAPI_KEY_SLASH 0x35
#define OAPI_KEY_RSHIFT 0x36
#define OAPI_KEY_MULTIPLY 0x37
#define OAPI_KEY_LALT 0x38
#define OAPI_KEY_SPACE 0x39
#define OAPI_KEY_CAPITAL 0x3A
#define OAPI_KEY_F1 0x3B
#define OAPI_KEY_F2 0x3C
#define OAPI_KEY_F3 0x3D
#define OAPI_KEY_F4 0x3E
#define OAPI_KEY_F5 0x3F
#define OAPI_KEY_F6 0x40
#define OAPI_KEY_F7 0x41
#define OAPI_KEY_F8 0x42
#define OAPI_KEY_F9 0x43
#define OAPI_KEY_F10 0x44
#define OAPI_KEY_NUMLOCK 0x45
#define OAPI_KEY_SCROLL 0x46
#define OAPI_KEY_NUMPAD7 0x47
#define OAPI_KEY_NUMPAD8 0x48
#define OAPI_KEY_NUMPAD9 0x49
#define OAPI_KEY_SUBTRACT 0x4A
#define OAPI_KEY_NUMPAD4 0x4B
#define OAPI_KEY_NUMPAD5 0x4C
#define OAPI_KEY_NUMPAD6 0x4D
#define OAPI_KEY_ADD 0x4E
#define OAPI_KEY_NUMPAD1 0x4F
#define OAPI_KEY_NUMPAD2 0x50
#define OAPI_KEY_NUMPAD3 0x51
#define OAPI_KEY_NUMPAD0 0x52
#define OAPI_KEY_DECIMAL 0x53
#define OAPI_KEY_OEM_102 0x56
#define OAPI_KEY_F11 0x57
#define OAPI_KEY_F12 0x58
// Extended keys are 0x80 and above, up to OAPI_KEY_DELETE = 0xD3, so a key buffer read through
// KEYDOWN needs at least 0xD4 entries.
#define OAPI_KEY_NUMPADENTER 0x9C
#define OAPI_KEY_RCONTROL 0x9D
#define OAPI_KEY_DIVIDE 0xB5
#define OAPI_KEY_SYSRQ 0xB7
#define OAPI_KEY_RALT 0xB8
#define OAPI_KEY_PAUSE 0xC5
#define OAPI_KEY_HOME 0xC7
#define OAPI_KEY_UP 0xC8
#define OAPI_KEY_PRIOR 0xC9
#define OAPI_KEY_LEFT 0xCB
#define OAPI_KEY_RIGHT 0xCD
#define OAPI_KEY_END 0xCF
#define OAPI_KEY_DOWN 0xD0
#define OAPI_KEY_NEXT 0xD1
#define OAPI_KEY_INSERT 0xD2
#define OAPI_KEY_DELETE 0xD3

// A key counts as down when its byte has the 0x80 bit set: 0x80 or 0x81 is down, 0x7F is up.
// RESETKEY clears the whole byte.
#define KEYDOWN(buf, key) ((buf)[key] & 0x80)
#define RESETKEY(buf, key) ((buf)[key] = 0)
#define KEYMOD_LSHIFT(buf) (KEYDOWN(buf, OAPI_KEY_LSHIFT))
#define KEYMOD_RSHIFT(buf) (KEYDOWN(buf, OAPI_KEY_RSHIFT))
// True when either Shift key is down; CONTROL and ALT below work the same way with their left and
// right keys.
#define KEYMOD_SHIFT(buf) (KEYMOD_LSHIFT(buf) || KEYMOD_RSHIFT(buf))
#define KEYMOD_LCONTROL(buf) (KEYDOWN(buf, OAPI_KEY_LCONTROL))
#define KEYMOD_RCONTROL(buf) (KEYDOWN(buf, OAPI_KEY_RCONTROL))
#define KEYMOD_CONTROL(buf) (KEYMOD_LCONTROL(buf) || KEYMOD_RCONTROL(buf))
#define KEYMOD_LALT(buf) (KEYDOWN(buf, OAPI_KEY_LALT))
#define KEYMOD_RALT(buf) (KEYDOWN(buf, OAPI_KEY_RALT))
#define KEYMOD_ALT(buf) (KEYMOD_LALT(buf) || KEYMOD_RALT(buf))

// Mouse events delivered to MFD buttons and panels.
#define PANEL_MOUSE_IGNORE 0x00
#define PANEL_MOUSE_LBDOWN 0x01
#define PANEL_MOUSE_RBDOWN 0x02
#define PANEL_MOUSE_LBUP 0x04
#define PANEL_MOUSE_RBUP 0x08
#define PANEL_MOUSE_LBPRESSED 0x10
#define PANEL_MOUSE_RBPRESSED 0x20
// The combined masks are ORs of the single events: DOWN 0x03 is LBDOWN | RBDOWN, UP 0x0C is LBUP |
// RBUP, and PRESSED 0x30 is both pressed bits. ONREPLAY 0x40 is a bit of its own.
#define PANEL_MOUSE_DOWN 0x03
#define PANEL_MOUSE_UP 0x0C
#define PANEL_MOUSE_PRESSED 0x30
#define PANEL_MOUSE_ONREPLAY 0x40

// Dialog flags
#define DLG_ALLOWMULTI 0x1
#define DLG_CAPTIONCLOSE 0x2
#define DLG_CAPTIONHELP 0x4
// Shares the value 0x1 with DLG_ALLOWMULTI, so the set a value belongs to depends on which
// parameter receives it.
#define DLG_CB_TWOSTATE 0x1  // extra caption buttons: two states

// ---------------------------------------------------------------------------
// MFD mode registration
// ---------------------------------------------------------------------------
typedef struct {
    // The name is a non-const char*, so a mode registered with a string literal needs a cast or a
    // writable array.
    char* name;
    DWORD key;
    void* context;
    // A plain function pointer: a captureless lambda converts to it, a capturing one does not.
    OAPI_MSGTYPE (*msgproc)(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);
} MFDMODESPECEX;

// ---------------------------------------------------------------------------
// Host functions
// ---------------------------------------------------------------------------
namespace oapi {
// draw_api.h includes this header before it defines oapi::Font, so this forward declaration is
// what lets oapiCreateFont below return oapi::Font*.
class Font;
}

// The real interface returns some handles const-qualified, which changes nothing for callers.
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
#endif

// Module glue: a module's load handler hands the module (its base address) to the host, which
// notes it in its log; "Mmm dd yyyy" -> yymmdd, the month without regard to case (13 unknown).
OAPIFUNC void InitLib(HINSTANCE hModule);
OAPIFUNC int Date2Int(char* date);

// The callback type for the second oapiLoadMeshGlobal overload, with a flag for the first load.
typedef void (*LoadMeshClbkFunc)(MESHHANDLE hMesh, bool firstload);

// Many parameters here are char* rather than const char*, so in C++ a string literal passed to
// them needs a cast or a char array; the same holds for the item names of the oapiReadItem_ and
// oapiWriteScenario_ functions.
OAPIFUNC SURFHANDLE oapiRegisterExhaustTexture(char* name);
OAPIFUNC SURFHANDLE oapiRegisterParticleTexture(char* name);
OAPIFUNC const MESHHANDLE oapiLoadMeshGlobal(const char* fname);
OAPIFUNC const MESHHANDLE oapiLoadMeshGlobal(const char* fname, LoadMeshClbkFunc fClbk);
OAPIFUNC int oapiSetMaterial(DEVMESHHANDLE hMesh, DWORD matidx, const MATERIAL* mat);

// Objects and vessels
OAPIFUNC OBJHANDLE oapiGetObjectByName(char* name);
OAPIFUNC int oapiGetObjectType(OBJHANDLE hObj);
OAPIFUNC void oapiGetObjectName(OBJHANDLE hObj, char* name, int n);
OAPIFUNC OBJHANDLE oapiCreateVessel(const char* name, const char* classname,
                                    const VESSELSTATUS& status);
// The Ex form takes its status as const void*, so nothing at compile time checks which status
// record the caller passes, unlike oapiCreateVessel's typed VESSELSTATUS.
OAPIFUNC OBJHANDLE oapiCreateVesselEx(const char* name, const char* classname, const void* status);
OAPIFUNC VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
OAPIFUNC OBJHANDLE oapiGetVesselByName(char* name);
OAPIFUNC OBJHANDLE oapiGetVesselByIndex(int index);
OAPIFUNC DWORD oapiGetVesselCount();
// The alternative camera target defaults to a null handle.
OAPIFUNC bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget = 0);
OAPIFUNC bool oapiIsVessel(OBJHANDLE hVessel);
OAPIFUNC OBJHANDLE oapiGetFocusObject();
OAPIFUNC OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel);
OAPIFUNC VESSEL* oapiGetFocusInterface();
// FALSE when hVessel is no vessel.
OAPIFUNC BOOL oapiGetEquPos(OBJHANDLE hVessel, double* lng, double* lat, double* rad);
OAPIFUNC BOOL oapiGetAltitude(OBJHANDLE hVessel, double* alt);
// This overload adds an AltitudeMode, either mean radius or ground.
OAPIFUNC BOOL oapiGetAltitude(OBJHANDLE hVessel, AltitudeMode mode, double* alt);
OAPIFUNC BOOL oapiGetHeading(OBJHANDLE hVessel, double* heading);
OAPIFUNC double oapiGetSize(OBJHANDLE hObj);
OAPIFUNC double oapiGetMass(OBJHANDLE hObj);
OAPIFUNC void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos);
OAPIFUNC void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3* vel);
OAPIFUNC void oapiGetRotationMatrix(OBJHANDLE hObj, MATRIX3* mat);

// Time
OAPIFUNC double oapiGetSimTime();
OAPIFUNC double oapiGetSimStep();
OAPIFUNC double oapiGetSimMJD();
OAPIFUNC double oapiGetTimeAcceleration();
OAPIFUNC void oapiSetTimeAcceleration(double warp);

// Aerodynamic helpers
OAPIFUNC double oapiGetInducedDrag(double cl, double A, double e);
OAPIFUNC double oapiGetWaveDrag(double M, double M1, double M2, double M3, double cmax);

// Configuration files
OAPIFUNC bool oapiReadItem_string(FILEHANDLE f, char* item, char* string);
// Each reader returns a bool and delivers its value through the last parameter, which is taken by
// reference.
OAPIFUNC bool oapiReadItem_float(FILEHANDLE f, char* item, double& val);
OAPIFUNC bool oapiReadItem_int(FILEHANDLE f, char* item, int& val);
OAPIFUNC bool oapiReadItem_bool(FILEHANDLE f, char* item, bool& val);
OAPIFUNC bool oapiReadItem_vec(FILEHANDLE f, char* item, VECTOR3& val);

// Scenario files
OAPIFUNC bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);
OAPIFUNC void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string);
OAPIFUNC void oapiWriteScenario_int(FILEHANDLE scn, char* item, int i);
OAPIFUNC void oapiWriteScenario_float(FILEHANDLE scn, char* item, double d);
OAPIFUNC void oapiWriteScenario_vec(FILEHANDLE scn, char* item, const VECTOR3& vec);
OAPIFUNC void oapiWriteLine(FILEHANDLE file, char* line);

// Camera
OAPIFUNC bool oapiCameraInternal();
OAPIFUNC void oapiCameraSetCockpitDir(double polar, double azimuth, bool transition = false);

// Dialogs, made from the module's dialog resource `resourceId`.
OAPIFUNC HWND oapiOpenDialogEx(HINSTANCE hDLLInst, int resourceId, DLGPROC msgProc, DWORD flag = 0,
                               void* context = 0);
// Differs from oapiOpenDialogEx only in having no flag parameter; both default context to null.
OAPIFUNC HWND oapiOpenDialog(HINSTANCE hDLLInst, int resourceId, DLGPROC msgProc,
                             void* context = 0);
OAPIFUNC void* oapiGetDialogContext(HWND hDlg);
OAPIFUNC void oapiCloseDialog(HWND hDlg);
OAPIFUNC HWND oapiFindDialog(HINSTANCE hDLLInst, int resourceId);

// MFD modes, fonts, input boxes
OAPIFUNC int oapiRegisterMFDMode(MFDMODESPECEX& spec);
OAPIFUNC bool oapiUnregisterMFDMode(int mode);
enum FontStyle {
    // The styles are bits: FONT_BOLD | FONT_ITALIC is 3. Since the OR of two enumerators is an
    // int, the result needs a cast back to FontStyle.
    FONT_NORMAL = 0,
    FONT_BOLD = 1,
    FONT_ITALIC = 2,
    FONT_UNDERLINE = 4,
    FONT_STRIKEOUT = 8,
    FONT_CRISP = 0x10,
    FONT_ANTIALIAS = 0x20
};
// The two overloads differ. This one takes a char* face and defaults style to FONT_NORMAL; the
// other takes const char* and has no defaults, so an orientation requires a style too.
OAPIFUNC oapi::Font* oapiCreateFont(int height, bool prop, char* face,
                                    FontStyle style = FONT_NORMAL);
OAPIFUNC oapi::Font* oapiCreateFont(int height, bool prop, const char* face, FontStyle style,
                                    int orientation);
// The counterpart of oapiCreateFont, for fonts this interface makes.
OAPIFUNC void oapiReleaseFont(oapi::Font* font);
// Screen-only services: 2-D panels, the HUD, the virtual cockpit, surfaces and blits. The
// headless host shows no screen; it accepts every call.
OAPIFUNC int oapiCockpitMode();
OAPIFUNC int oapiGetHUDMode();
OAPIFUNC bool oapiSetHUDMode(int mode);
OAPIFUNC SURFHANDLE oapiLoadTexture(const char* fname, bool dynamic = false);
OAPIFUNC void oapiReleaseTexture(SURFHANDLE hTex);
// oapiGetDC and oapiReleaseDC come in pairs for the same surface.
OAPIFUNC HDC oapiGetDC(SURFHANDLE surf);
OAPIFUNC void oapiReleaseDC(SURFHANDLE surf, HDC hDC);
// ck defaults to SURF_NO_CK, meaning no colour key.
OAPIFUNC void oapiBlt(SURFHANDLE tgt, SURFHANDLE src, int tgtx, int tgty, int srcx, int srcy, int w,
                      int h, DWORD ck = SURF_NO_CK);
OAPIFUNC bool oapiColourFill(SURFHANDLE tgt, DWORD fillcolor, int tgtx = 0, int tgty = 0, int w = 0,
                             int h = 0);
// By default an area is never redrawn, ignores the mouse and has no background mapped.
OAPIFUNC void oapiRegisterPanelArea(int id, const RECT& pos, int draw_event = PANEL_REDRAW_NEVER,
                                    int mouse_event = PANEL_MOUSE_IGNORE,
                                    int bkmode = PANEL_MAP_NONE);
OAPIFUNC void oapiRegisterMFD(int mfd, const MFDSPEC& spec);
OAPIFUNC void oapiTriggerPanelRedrawArea(int panel_id, int area_id);
OAPIFUNC void oapiVCRegisterArea(int id, const RECT& tgtrect, int draw_event, int mouse_event,
                                 int bkmode, SURFHANDLE tgt);
OAPIFUNC void oapiVCRegisterArea(int id, int draw_event, int mouse_event);
OAPIFUNC void oapiVCRegisterHUD(const VCHUDSPEC* spec);
OAPIFUNC void oapiVCRegisterMFD(int mfd, const VCMFDSPEC* spec);
OAPIFUNC void oapiVCSetAreaClickmode_Spherical(int id, const VECTOR3& cnt, double rad);
OAPIFUNC void oapiVCSetAreaClickmode_Quadrilateral(int id, const VECTOR3& p1, const VECTOR3& p2,
                                                   const VECTOR3& p3, const VECTOR3& p4);
OAPIFUNC void oapiVCTriggerRedrawArea(int vc_id, int area_id);

// The callback is a plain function pointer returning bool, and usrdata is an untyped pointer of
// the caller's choosing. buf defaults to null and vislen to 20.
OAPIFUNC void oapiOpenInputBox(char* title, bool (*Clbk)(void*, char*, void*), char* buf = 0,
                               int vislen = 20, void* usrdata = 0);

#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif
