# What keldan-probe does against the stand-in's simulated fleet, one case a line group:
#   probe_case(<name> EXIT <code> ARGS <arguments...> [ENV <NAME=value...>]
#              [EXPECT <regular expressions the output matches...>]
#              [REJECT <regular expressions it must not match...>]
#              [FILES <files the run writes, globs in the case's folder...>]
#              [TEMP_FILES <files the run writes, globs in the temporary folder...>]
#              [SECRETS <texts never printed, besides the fleet's passwords...>])
# @WORK@ in an argument is the case's folder, which is also its temporary folder; @YEAR@ in an
# expression is this year. Read by tests/probe/CMakeLists.txt (a test each) and run_probe.cmake.

# ---- help and usage errors --------------------------------------------------------------------
probe_case(help EXIT 0 ARGS --help
  EXPECT "usage: keldan-probe \\[options\\] COMMAND" "\n  login +log a device in"
         "\n  live +" "\n  records +" "\n  download +" "\n  events +" "\n  config +" "\n  ptz +"
         "\n  discover +" "\n  upgrade +" "\n  wall +" "\n  logs +" "\n  demo +"
         "--address A" "KELDAN_PASSWORD" "exit codes:" "\n  0  done" "\n  1  the adapter"
         "\n  2  the command line does not parse")
foreach(command login live records download events config ptz discover upgrade wall logs demo)
  probe_case(help-${command} EXIT 0 ARGS ${command} --help
    EXPECT "usage: keldan-probe \\[options\\] ${command}" "keldan-probe --help")
endforeach()
probe_case(unknown-command EXIT 2 ARGS teleport EXPECT "unknown command teleport")
probe_case(unknown-option EXIT 2 ARGS live --colour red EXPECT "unknown option --colour for live")
probe_case(number-expected EXIT 2 ARGS live --seconds soon
  EXPECT "--seconds needs a whole number" REJECT "SDK_Login")
probe_case(value-missing EXIT 2 ARGS records --from EXPECT "--from needs a value")
probe_case(bad-time EXIT 2 ARGS records --from yesterday EXPECT "--from needs \"now\"")
probe_case(device-and-address EXIT 2 ARGS login --device camera --address 10.1.2.3
  EXPECT "does not go with --address")
probe_case(no-such-device EXIT 2 ARGS login --device toaster EXPECT "the fleet has no device toaster")
probe_case(config-without-family EXIT 2 ARGS config get EXPECT "the families:" "\n  streams ")
probe_case(config-read-only EXIT 2 ARGS config set device serial=X EXPECT "device is read only")
probe_case(config-read-only-field EXIT 2 ARGS config set streams main0.codecs=1
  EXPECT "main0.codecs of streams is read only")
probe_case(config-unknown-field EXIT 2 ARGS config set streams main0.colour=1
  EXPECT "streams has no field main0.colour")
probe_case(ptz-unknown-move EXIT 2 ARGS ptz spin EXPECT "ptz takes a move")
probe_case(events-quiet-device EXIT 2 ARGS events --device camera EXPECT "raises no events")
probe_case(upgrade-own-device-without-file EXIT 2 ARGS upgrade --address 10.1.2.3
  EXPECT "give the firmware file with --file")

# ---- login and passwords ----------------------------------------------------------------------
probe_case(login EXIT 0 ARGS login
  EXPECT "115 of 115 exported functions found" "SDK_Init: 0 \\(ok\\)"
         "SDK_Login camera 10.20.0.11:8000 as admin: [0-9]+ \\(handle\\)"
         "serial QX-IPC-2641-000117, type 20, 4 channels, 2 alarm inputs" "SDK_Logout: 0 \\(ok\\)")
probe_case(login-recorder EXIT 0 ARGS login --device recorder
  EXPECT "NVR-7F3A registered from 127.0.0.1"
         "SDK_Login recorder by identifier NVR-7F3A as admin: [0-9]+ \\(handle\\)"
         "3 attached" "front-door +10.20.1.21:8000 online, web port 80")
probe_case(login-wrong-password EXIT 1 ARGS login --password Not-The-Password-4711
  EXPECT "SDK_Login camera 10.20.0.11:8000 as admin: -9932 \\(wrong user name or password\\)"
         "keldan-probe: SDK_Login camera .*: -9932"
  SECRETS Not-The-Password-4711)
# The environment's password is for a device of your own; the fleet's devices keep theirs.
probe_case(login-password-from-environment EXIT 1 ARGS login --address 127.0.0.1 --port 1
  ENV KELDAN_PASSWORD=Env-Secret-0815 EXPECT "SDK_Login 127.0.0.1:1 as admin: -9930"
  SECRETS Env-Secret-0815)
probe_case(fleet-ignores-environment-password EXIT 0 ARGS login ENV KELDAN_PASSWORD=Env-Secret-0816
  EXPECT "SDK_Login camera .*\\(handle\\)" SECRETS Env-Secret-0816)
probe_case(login-own-device EXIT 1 ARGS login --address 127.0.0.1 --port 1 --password Own-Secret-77
  EXPECT "115 of 115 exported functions found"
         "SDK_Login 127.0.0.1:1 as admin: -9930 \\(device unreachable\\)"
  SECRETS Own-Secret-77)
# With no command and an address, the probe logs in, as before it had commands.
probe_case(no-command-with-address EXIT 1 ARGS --address 127.0.0.1 --port 1 --password -
  EXPECT "115 of 115 exported functions found" "SDK_Login 127.0.0.1:1 as admin: -9930")

# ---- media ------------------------------------------------------------------------------------
probe_case(live EXIT 0 ARGS live --seconds 1 --output @WORK@/live.bin
  EXPECT "SDK_StartRealPlay channel 0: [0-9]+ \\(handle\\)" "SDK_StopRealPlay: 0 \\(ok\\)"
         "  [1-9][0-9]* blocks, [1-9][0-9]* bytes in 1 s, written to .*live.bin"
  FILES live.bin)
probe_case(live-default-file EXIT 0 ARGS live --seconds 1 --channel 2 --stream 1
  EXPECT "SDK_StartRealPlay channel 2, extra stream: [0-9]+ \\(handle\\)"
  TEMP_FILES keldan-live-ch2.bin)
probe_case(records EXIT 0 ARGS records
  EXPECT "SDK_QueryRecordFile channel 0, @YEAR@-.* to @YEAR@-.*: 0 \\(ok\\), 24 files"
         "\n  [0-9-]+ [0-9:]+ - [0-9:]+  (regular|motion|other|manual) +[0-9]+ bytes  0-[0-9-]+")
probe_case(records-full EXIT 0 ARGS records --max 3 --type 2
  EXPECT "[0-9] files" "every one of the 3 places is filled" REJECT "  regular ")
probe_case(download EXIT 0 ARGS download --output @WORK@/recording.rec
  EXPECT "SDK_DownByFile 0-[0-9-]+ \\(@YEAR@-.*\\) to .*recording.rec: [0-9]+ \\(handle\\)"
         "  download 100%" "SDK_StopDownload: 0 \\(ok\\)"
         "[0-9]+ blocks, ([0-9]+) bytes received, [0-9]+ bytes in .*recording.rec"
  FILES recording.rec)
probe_case(download-by-time EXIT 0 ARGS download --to now --output @WORK@/span.rec
  EXPECT "SDK_DownByWithCallback channel 0, .*: [0-9]+ \\(handle\\)" "  download 100%"
  FILES span.rec)
probe_case(download-unknown-file EXIT 1 ARGS download --file 0-1-2-3-1798855200-1798858799
  EXPECT "SDK_QueryRecordFile for 0-1-2-3-1798855200-1798858799: 0 \\(ok\\), not found")
probe_case(download-bad-file EXIT 2 ARGS download --file yesterday
  EXPECT "--file needs a file identifier" REJECT "SDK_Login")

# ---- events -----------------------------------------------------------------------------------
probe_case(events EXIT 0 ARGS events --count 2 --output @WORK@/pictures
  EXPECT "SDK_Login traffic camera 10.20.0.31:8000 as admin" "SDK_StartIvaListen with pictures: 0"
         "event 0_1: code 84, channel 0, @YEAR@-" "plate \"B [0-9A-Z]+\"" "0_1-0-role0.jpg: [0-9]+ bytes"
         "SDK_StopListen: 0 \\(ok\\)" "[2-9] events, [0-9]+ alarm states; [0-9]+ pictures written to"
  FILES pictures/0_1-0-role0.jpg pictures/1_2-*.jpg)
probe_case(events-default-folder EXIT 0 ARGS events --count 1
  EXPECT "pictures written to .*keldan-events" TEMP_FILES keldan-events/0_1-*.jpg)
probe_case(events-objects EXIT 0 ARGS events --device analysis --count 2 --no-pictures
  EXPECT "SDK_StartIvaListen: 0 \\(ok\\)" "object 7 of type 2" "0 pictures written")
probe_case(events-over-http EXIT 0 ARGS events --device waste-bin --count 2 --output @WORK@/bins
  EXPECT "SDK_Login waste-bin device 127.0.0.1:[0-9]+ as admin" "waste bin: TrashGarbagebin"
         "waste bin: TrashGarbage,"
  FILES bins/*.jpg)

# ---- configuration ----------------------------------------------------------------------------
probe_case(config-streams EXIT 0 ARGS config get streams
  EXPECT "SDK_GetCameraStreamConfig channel 0: 0 \\(ok\\)" "  mainCount = 1 \\(read only\\)"
         "  main0.resolution = 28 \\(1920x1080\\)" "  extra0.resolutions = 1 15 10 \\(read only\\)"
         "  main0.text = \"Camera 1\"")
probe_case(config-set-streams EXIT 0 ARGS config set streams extra0.frameRate=15 extra0.resolution=15
  EXPECT "SDK_SetCameraStreamConfig: 0 \\(ok\\)" "\n  extra0.frameRate = 15\n"
         "\n  extra0.resolution = 15 \\(640x480\\)")
probe_case(config-camera EXIT 0 ARGS config get camera --channel 1
  EXPECT "SDK_GetCameraConfig channel 1: 0 \\(ok\\)" "  profile2.cmd1301_8 = " "  cap25Present = ")
probe_case(config-audio EXIT 0 ARGS config get audio EXPECT "  main0.codecs = [0-9 ]+ \\(read only\\)")
probe_case(config-snapshot EXIT 0 ARGS config set snapshot format0.interval=5
  EXPECT "SDK_SetSnapConfig: 0 \\(ok\\)" "  format0.interval = 5")
probe_case(config-overlay EXIT 0 ARGS config set overlay overlay1Text=Gate
  EXPECT "SDK_SetOverlayConfig: 0 \\(ok\\)" "  overlay1Text = \"Gate\"")
probe_case(config-record-plan EXIT 0 ARGS config set record-plan day0=1,0,120000
  EXPECT "  day0 = 1 0 120000 ")
probe_case(config-time EXIT 0 ARGS config get time
  EXPECT "SDK_GetDeviceTime: 0 \\(ok\\)" "  time = @YEAR@-[0-9-]+ [0-9:]+ \\([0-9]+ s since 1970\\)")
probe_case(config-set-time EXIT 0 ARGS config set time "time=2026-06-01 10:00:00"
  EXPECT "SDK_SetDeviceTime: 0 \\(ok\\)" "  time = 2026-06-01 10:00:00")
probe_case(config-timezone EXIT 0 ARGS config set timezone firstText=ntp.example flag=0
  EXPECT "  firstText = \"ntp.example\"" "  flag = 0")
probe_case(config-names EXIT 0 ARGS config set names channel1=Yard
  EXPECT "SDK_SetChannelName: 0 \\(ok\\)" "  channel1 = \"Yard\"")
probe_case(config-alarm-names EXIT 0 ARGS config get alarm-inputs
  EXPECT "  input0 = \"Alarm input 1\"" "  input1 = ")
probe_case(config-alarm-outputs EXIT 0 ARGS config set alarm-outputs output2=Siren
  EXPECT "  output2 = \"Siren\"")
probe_case(config-device EXIT 0 ARGS config get device
  EXPECT "  typeName = \"IPC\" \\(read only\\)" "  address = \"10.20.0.11\"")
probe_case(config-channels EXIT 0 ARGS config get channels --device recorder
  EXPECT "SDK_GetNetChnState: 0 \\(ok\\)" "  entry0.state = ")
probe_case(config-disks EXIT 0 ARGS config get disks EXPECT "  disk0.state = ")

# ---- PTZ, discovery, upgrade ------------------------------------------------------------------
probe_case(ptz EXIT 0 ARGS ptz
  EXPECT "SDK_QueryPresetPointInfo: 0 \\(ok\\), 3 presets" "  preset 2 Lobby"
         "  pattern 1 Perimeter sweep" "  tour 1 Night round, 3 points")
probe_case(ptz-move EXIT 0 ARGS ptz up-left --seconds 0 --speed 2
  EXPECT "SDK_PtzControl up-left \\(command 5\\) at speed 2: 0 \\(ok\\)"
         "SDK_PtzControl up-left, stop: 0 \\(ok\\)")
probe_case(ptz-preset EXIT 0 ARGS ptz preset store 9
  EXPECT "SDK_PtzControl preset store 9 \\(command 15\\): 0 \\(ok\\)" "4 presets" "  preset 9 ")
probe_case(discover EXIT 0 ARGS discover
  EXPECT "SDK_StartSearchDevicesEx: [0-9]+ \\(handle\\), 6 devices found"
         "  10.20.0.31 +Traffic +QX-ITC-3702-000208" "  10.20.0.70 +NVD +QX-NVD-4108-000070"
         "SDK_StopSearchDevices: 0 \\(ok\\)")
probe_case(discover-addresses EXIT 0 ARGS discover --ip 10.20.0.32,10.20.9.9
  EXPECT "SDK_SearchDevicesByIPs 10.20.0.32, 10.20.9.9: 0 \\(ok\\), 1 found"
         "  10.20.0.32 +IPC +QX-IVS-1801-000311")
probe_case(upgrade EXIT 0 ARGS upgrade
  EXPECT "SDK_StartUpgrade .*keldan-firmware.bin: [0-9]+ \\(handle\\)" "  upgrade  60% sending"
         "  upgrade  70% writing" "  upgrade 100% done" "SDK_StopUpgrade: 0 \\(ok\\)")
probe_case(upgrade-fails EXIT 1 ARGS upgrade --fail-at 5
  EXPECT "  upgrade  20% failed" "the device reported the upgrade failed" REJECT "100% done")

# ---- decoder and logs -------------------------------------------------------------------------
probe_case(wall EXIT 0 ARGS wall
  EXPECT "SDK_Login video-wall decoder 10.20.0.70:8000 as admin" "SDK_GetNvdMatrixCfg: 0 \\(ok\\)"
         "screen-1 +\"Left\" channel 0: \\(0,0\\)-\\(4096,8192\\), outputs 0,1,2,3"
         "SDK_GetNvdVideoOutCfg: 0 \\(ok\\), 8 outputs" "  output 7: TV7\\[Card:1_4\\]"
         "SDK_GetNvdScene screen-2: ")
probe_case(wall-open EXIT 0 ARGS wall open screen-2 0 0 2048 2048
  EXPECT "SDK_OpenNvdWindow screen-2 \\(0,0\\)-\\(2048,2048\\): 0 \\(ok\\), window 0"
         "SDK_GetNvdScene screen-2: 1 windows" "window 0 at \\(0,0\\)-\\(2048,2048\\)")
probe_case(wall-bad-window EXIT 2 ARGS wall close screen-1 first EXPECT "first is not a whole number")
probe_case(logs EXIT 0 ARGS logs --page-size 4
  EXPECT "SDK_StartQueryLog: [0-9]+ \\(handle\\)" "SDK_QueryNextLog page 2 of up to 4: 0 \\(ok\\), 4 entries"
         "  2024-05-17 08:00:00  system +Device started" "SDK_StopQueryLog: 0 \\(ok\\)"
         "SDK_QueryChannelVideoLostLogs channel 0 from 2000-01-01 00:00:00 to .*: 0 \\(ok\\), 4 entries"
         "  2024-05-17 08:12:00  video lost")

# ---- the whole tour ---------------------------------------------------------------------------
probe_case(demo EXIT 0 ARGS demo
  EXPECT "fleet: camera 10.20.0.11:8000" "SDK_GetDeviceTime: 0 \\(ok\\), @YEAR@-"
         "the second upgrade failed part-way" "disconnect notice: host device 1"
         "SDK_Login with a wrong password: -9932" "SDK_CleanUp: 0 \\(ok\\)"
  TEMP_FILES keldan-demo-vehicles/*.jpg keldan-demo-objects/*.jpg keldan-demo-snapshots/*.jpg
             keldan-demo-waste-bins/*.jpg)
