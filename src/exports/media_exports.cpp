// Exported entries of live view, record search, playback, download and talk.
#include "exports/export.h"
#include "frame/guarded.h"
#include "media/download.h"
#include "media/live_view.h"
#include "media/playback.h"
#include "media/record_search.h"
#include "media/record_tags.h"
#include "media/smart_search.h"
#include "media/talk.h"

using keldan::guarded;
namespace media = keldan::media;

KELDAN_EXPORT int64_t SDK_StartRealPlay(int64_t login, int64_t streamId, int64_t channel,
                                        int64_t streamType, uint64_t user, uint64_t,
                                        SDK_MESSAGE_CALLBACK data) {
    return guarded(__func__, login, SDK_E_OPEN_LIVE, [&] {
        return media::startLive(login, streamId, channel, streamType, user, data);
    });
}

KELDAN_EXPORT int64_t SDK_StopRealPlay(int64_t live) {
    return guarded(__func__, SDK_E_CLOSE_LIVE, [&] { return media::stopLive(live); });
}

KELDAN_EXPORT int64_t SDK_QueryRecordFile(int64_t login, int64_t channel, int64_t streamType,
                                          int32_t recordType, const SDK_TIME* start,
                                          const SDK_TIME* end, int64_t capacity,
                                          SDK_RECORD_FILE_INFO* files, int64_t* count,
                                          uint32_t wait, uint32_t timeFlag, uint64_t type4Flag,
                                          const char* searchText) {
    return guarded(__func__, login, SDK_E_DEVICE_QUERY, [&] {
        return media::queryRecordFiles(login, channel, streamType, recordType, start, end, capacity,
                                       files, count, wait, timeFlag, type4Flag, searchText);
    });
}

KELDAN_EXPORT int64_t SDK_QueryRecordStatus(int64_t login, int64_t channel, uint64_t recordType,
                                            const SDK_TIME* month, const char* searchText,
                                            uint8_t* status, uint32_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return media::queryRecordStatus(login, channel, recordType, month, searchText, status,
                                        wait);
    });
}

KELDAN_EXPORT int64_t SDK_GetFurthestRecordTime(int64_t login, SDK_TIME* times, uint32_t count) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return media::furthestRecordTimes(login, times, count); });
}

KELDAN_EXPORT int64_t SDK_FileStreamGetTags(int64_t login, uint64_t file,
                                            SDK_RECORD_TAG_QUERY* query) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return media::readTags(login, file, query); });
}

KELDAN_EXPORT int64_t SDK_FileStreamSetTags(int64_t login, uint64_t file,
                                            const SDK_RECORD_TAG_LIST* tags) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return media::writeTags(login, file, tags); });
}

KELDAN_EXPORT int64_t SDK_FileStreamClearTags(int64_t login, uint64_t file,
                                              const SDK_RECORD_TAG_LIST* tags, uint32_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return media::clearTags(login, file, tags, wait); });
}

KELDAN_EXPORT int64_t SDK_StartPlayBackByTimeEx(int64_t id, int64_t login, int64_t channel,
                                                int64_t streamType, const SDK_TIME* start,
                                                const SDK_TIME* end, uint64_t window,
                                                SDK_MESSAGE_CALLBACK position,
                                                uint64_t positionUser, SDK_MESSAGE_CALLBACK data,
                                                uint64_t dataUser) {
    return guarded(__func__, login, SDK_E_OPEN_PLAYBACK, [&] {
        return media::startPlayback(id, login, channel, streamType, start, end, window,
                                    {position, positionUser, data, dataUser});
    });
}

KELDAN_EXPORT int64_t SDK_PausePlayBack(int64_t handle, uint8_t pause) {
    return guarded(__func__, SDK_E_PAUSE_PLAYBACK,
                   [&] { return media::pausePlayback(handle, pause); });
}

KELDAN_EXPORT int64_t SDK_SeekPlayBack(int64_t id, int64_t handle, uint64_t target,
                                       uint64_t reserved) {
    return guarded(__func__, SDK_E_SEEK_PLAYBACK,
                   [&] { return media::seekPlayback(id, handle, target, reserved); });
}

KELDAN_EXPORT int64_t SDK_PlayBackScale(int64_t id, int64_t handle, uint64_t a, uint64_t b) {
    return guarded(__func__, SDK_FAILED, [&] { return media::scalePlayback(id, handle, a, b); });
}

KELDAN_EXPORT int64_t SDK_SmartPlayback(int64_t id, const SDK_TIME* start, const SDK_TIME* end,
                                        uint64_t region, uint8_t flag) {
    return guarded(__func__, 0, [&] { return media::smartPlayback(id, start, end, region, flag); });
}

KELDAN_EXPORT int64_t SDK_StopPlayBack(int64_t handle, int64_t id) {
    return guarded(__func__, SDK_E_CLOSE_PLAYBACK, [&] { return media::stopPlayback(handle, id); });
}

KELDAN_EXPORT int64_t SDK_SmartSearchPlayBack(int64_t login, const SDK_SMART_SEARCH_QUERY* query,
                                              SDK_SMART_SEARCH_RESULTS* results) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return media::smartSearch(login, query, results); });
}

KELDAN_EXPORT int64_t SDK_DownByFile(int64_t id, int64_t login, const SDK_RECORD_FILE_INFO* file,
                                     const char* savePath, SDK_MESSAGE_CALLBACK position,
                                     uint64_t positionUser, SDK_MESSAGE_CALLBACK data,
                                     uint64_t dataUser) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return media::downloadFile(id, login, file, savePath,
                                   {position, positionUser, data, dataUser});
    });
}

KELDAN_EXPORT int64_t SDK_DownByWithCallback(int64_t id, int64_t login, int64_t channel,
                                             int64_t streamType, const SDK_TIME* start,
                                             const SDK_TIME* end, SDK_MESSAGE_CALLBACK position,
                                             uint64_t positionUser, SDK_MESSAGE_CALLBACK data,
                                             uint64_t dataUser) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return media::downloadSpan(id, login, channel, streamType, start, end,
                                   {position, positionUser, data, dataUser});
    });
}

KELDAN_EXPORT int64_t SDK_DownByWithMP4(int64_t id, int64_t login, int64_t channel,
                                        int64_t streamType, const SDK_TIME* start,
                                        const SDK_TIME* end, SDK_MESSAGE_CALLBACK position,
                                        uint64_t positionUser, SDK_MESSAGE_CALLBACK data,
                                        uint64_t dataUser) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return media::downloadMp4(id, login, channel, streamType, start, end,
                                  {position, positionUser, data, dataUser});
    });
}

KELDAN_EXPORT int64_t SDK_StopDownload(int64_t handle, int64_t id) {
    return guarded(__func__, SDK_FAILED, [&] { return media::stopDownload(handle, id); });
}

KELDAN_EXPORT int64_t SDK_DownloadRemoteFile(int64_t login, const char* remoteFile, uint64_t,
                                             uint64_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return media::downloadRemoteFile(login, remoteFile, wait); });
}

KELDAN_EXPORT int64_t SDK_ApplyTalk(int64_t login, int32_t wantedType, SDK_TALK_FORMAT* format) {
    return guarded(__func__, login, SDK_E_TALK_CAPS,
                   [&] { return media::applyTalk(login, wantedType, format); });
}

KELDAN_EXPORT int64_t SDK_StartTalk(int64_t, int64_t login, int64_t, const SDK_TALK_FORMAT* format,
                                    uint64_t user) {
    return guarded(__func__, login, SDK_E_START_TALK,
                   [&] { return media::startTalk(login, format, user); });
}

KELDAN_EXPORT int64_t SDK_StopTalk(int64_t talk) {
    return guarded(__func__, SDK_E_STOP_TALK, [&] { return media::stopTalk(talk); });
}
