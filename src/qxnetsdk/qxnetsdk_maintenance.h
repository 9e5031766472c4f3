/* Maintenance calls of the device network library: firmware upgrade, reboot, reset, restoring
   factory settings and changing an account's password. Included by qxnetsdk.h.

   An upgrade opens with QXNETSDK_StartUpgradeEx, which reads the firmware file, and its
   transfer begins with QXNETSDK_SendUpgrade. The library then reports progress to the upgrade
   callback on a thread of its own until the upgrade is done, fails or is stopped. A reboot
   drops the device's connections; the library reports each through the disconnect callback
   and connects again once the device is back. */
#ifndef KELDAN_QXNETSDK_MAINTENANCE_H
#define KELDAN_QXNETSDK_MAINTENANCE_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Upgrade -------------------------------------------------------------------------------- */

#define QXNETSDK_UPGRADE_FIRMWARE 1u /* upgrade type of QXNETSDK_StartUpgradeEx */
#define QXNETSDK_UPGRADE_PATH_SIZE 260u

/* The first value of an upgrade report is its stage, the second the percentage done. */
#define QXNETSDK_UPGRADE_SENDING 1   /* the file is being sent */
#define QXNETSDK_UPGRADE_WRITING 2   /* the device writes the firmware */
#define QXNETSDK_UPGRADE_DONE 3      /* finished; the device restarts with it */
#define QXNETSDK_UPGRADE_FAILED (-1) /* stopped by a failure; no further reports */

/* QXNETSDK_SendUpgrade's result when the transfer has begun. */
#define QXNETSDK_UPGRADE_SEND_STARTED 1

typedef void (*QXNETSDK_UPGRADE_CALLBACK)(int64_t login, int64_t upgrade, int32_t value1,
                                          int32_t value2, uint64_t user);

/* ---- Reset, restore, accounts -------------------------------------------------------------- */

/* Request and reply of QXNETSDK_ResetSystem, 4 bytes each. */
typedef struct QXNETSDK_RESET_RECORD {
    uint32_t size; /* 4 */
} QXNETSDK_RESET_RECORD;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_RESET_RECORD) == 4);

/* Device command of QXNETSDK_ControlDevice that restores factory settings; its parameter is a
   u32 mask of the parts to restore. */
#define QXNETSDK_CONTROL_RESTORE_DEFAULT 110u
#define QXNETSDK_RESTORE_MASK_BITS 17u /* bits 0 to 16 name parts of the settings */

/* Operations of QXNETSDK_OperateUserInfoNew. */
#define QXNETSDK_USER_CHANGE_PASSWORD 6

/* An account, 4436 bytes. */
typedef struct QXNETSDK_USER_INFO {
    uint32_t size; /* 4436 */
    uint8_t reserved4[8];
    char name[128];     /* 12: not NUL-terminated when it fills the field */
    char password[128]; /* 140: likewise */
    uint8_t reserved268[4168];
} QXNETSDK_USER_INFO;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_USER_INFO) == 4436);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_USER_INFO, name) == 12);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_USER_INFO, password) == 140);

/* ---- Calls ---------------------------------------------------------------------------------- */

/* The upgrade handle, 0 on failure. `path` is NUL-terminated within
   QXNETSDK_UPGRADE_PATH_SIZE bytes. */
QXNETSDK_API int64_t QXNETSDK_StartUpgradeEx(int64_t login, uint32_t type, const char* path,
                                             QXNETSDK_UPGRADE_CALLBACK callback, uint64_t user);
/* QXNETSDK_UPGRADE_SEND_STARTED when the transfer has begun; any other value is a failure. */
QXNETSDK_API int32_t QXNETSDK_SendUpgrade(int64_t upgrade);
QXNETSDK_API QXBOOL QXNETSDK_StopUpgrade(int64_t upgrade);

QXNETSDK_API QXBOOL QXNETSDK_RebootDev(int64_t login);
QXNETSDK_API QXBOOL QXNETSDK_ResetSystem(int64_t login, const QXNETSDK_RESET_RECORD* request,
                                         QXNETSDK_RESET_RECORD* reply, int32_t waitMs);
/* `newUser` carries the new password, `oldUser` the user name and the current password;
   `reserved` is null. */
QXNETSDK_API QXBOOL QXNETSDK_OperateUserInfoNew(int64_t login, int32_t operation,
                                                const QXNETSDK_USER_INFO* newUser,
                                                const QXNETSDK_USER_INFO* oldUser, void* reserved,
                                                int32_t waitMs);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_MAINTENANCE_H */
