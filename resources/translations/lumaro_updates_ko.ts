<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Software Update</source>
        <translation>소프트웨어 업데이트</translation>
    </message>
    <message>
        <source>A new version of Lumaro is available!</source>
        <translation>Lumaro의 새 버전을 사용할 수 있습니다!</translation>
    </message>
    <message>
        <source>Lumaro %@ is now available—you have %@. Would you like to install it now?</source>
        <translation>Lumaro %1$@을(를) 사용할 수 있습니다. 현재 버전은 %2$@입니다. 지금 설치하시겠습니까?</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>릴리스 노트:</translation>
    </message>
    <message>
        <source>Downloading update… %@ of %@</source>
        <translation>업데이트 다운로드 중… %1$@ / %2$@</translation>
    </message>
    <message>
        <source>Downloading update…</source>
        <translation>업데이트 다운로드 중…</translation>
    </message>
    <message>
        <source>Verifying and installing the update…</source>
        <translation>업데이트를 확인하고 설치하는 중…</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>최신 버전입니다!</translation>
    </message>
    <message>
        <source>Lumaro %@ is currently the newest version available.</source>
        <translation>Lumaro %@이(가) 현재 최신 버전입니다.</translation>
    </message>
    <message>
        <source>Update Error!</source>
        <translation>업데이트 오류!</translation>
    </message>
    <message>
        <source>Update Downloaded</source>
        <translation>업데이트 다운로드됨</translation>
    </message>
    <message>
        <source>Lumaro cannot replace its own files in this installation. The verified update is here: %@</source>
        <translation>Lumaro가 이 설치 위치의 파일을 교체할 수 없습니다. 확인된 업데이트 위치: %@</translation>
    </message>
    <message>
        <source>Update Installed</source>
        <translation>업데이트 설치됨</translation>
    </message>
    <message>
        <source>Lumaro is restarting…</source>
        <translation>Lumaro를 다시 시작하는 중…</translation>
    </message>
    <message>
        <source>This copy of Lumaro was built without updates.</source>
        <translation>이 Lumaro는 업데이트 기능 없이 빌드되었습니다.</translation>
    </message>
    <message>
        <source>The update could not be downloaded.</source>
        <translation>업데이트를 다운로드할 수 없습니다.</translation>
    </message>
    <message>
        <source>The update server did not answer in time. Try again later.</source>
        <translation>업데이트 서버가 제때 응답하지 않았습니다. 나중에 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>The update is larger than expected and was refused.</source>
        <translation>업데이트가 예상보다 커서 거부되었습니다.</translation>
    </message>
    <message>
        <source>The update information is not signed with Lumaro’s key and was refused.</source>
        <translation>업데이트 정보가 Lumaro의 키로 서명되지 않아 거부되었습니다.</translation>
    </message>
    <message>
        <source>The update information is damaged and was refused.</source>
        <translation>업데이트 정보가 손상되어 거부되었습니다.</translation>
    </message>
    <message>
        <source>This update cannot be installed over this version of Lumaro.</source>
        <translation>이 업데이트는 현재 버전의 Lumaro에 설치할 수 없습니다.</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or was altered and was refused.</source>
        <translation>다운로드한 업데이트가 손상되었거나 변조되어 거부되었습니다.</translation>
    </message>
    <message>
        <source>The downloaded update holds files outside its own folder and was refused.</source>
        <translation>다운로드한 업데이트에 자체 폴더 밖의 파일이 있어 거부되었습니다.</translation>
    </message>
    <message>
        <source>The downloaded update holds too many entries and was refused.</source>
        <translation>다운로드한 업데이트에 항목이 너무 많아 거부되었습니다.</translation>
    </message>
    <message>
        <source>The downloaded update would be too large unpacked and was refused.</source>
        <translation>다운로드한 업데이트가 압축을 풀면 너무 커서 거부되었습니다.</translation>
    </message>
    <message>
        <source>The downloaded update holds a hard link and was refused.</source>
        <translation>다운로드한 업데이트에 하드 링크가 있어 거부되었습니다.</translation>
    </message>
    <message>
        <source>The downloaded update holds a device file and was refused.</source>
        <translation>다운로드한 업데이트에 장치 파일이 있어 거부되었습니다.</translation>
    </message>
    <message>
        <source>The downloaded update holds an entry of a kind Lumaro never ships and was refused.</source>
        <translation>다운로드한 업데이트에 Lumaro가 배포하지 않는 종류의 항목이 있어 거부되었습니다.</translation>
    </message>
    <message>
        <source>The downloaded update holds the same path twice and was refused.</source>
        <translation>다운로드한 업데이트에 같은 경로가 두 번 있어 거부되었습니다.</translation>
    </message>
    <message>
        <source>The downloaded update is not a Lumaro installation and was refused.</source>
        <translation>다운로드한 업데이트가 Lumaro 설치본이 아니어서 거부되었습니다.</translation>
    </message>
    <message>
        <source>The downloaded program did not start correctly and was not installed.</source>
        <translation>다운로드한 프로그램이 올바르게 시작되지 않아 설치하지 않았습니다.</translation>
    </message>
    <message>
        <source>The update could not be installed.</source>
        <translation>업데이트를 설치할 수 없습니다.</translation>
    </message>
    <message>
        <source>(%@)</source>
        <translation>(%@)</translation>
    </message>
    <message>
        <source>Lumaro was not changed.</source>
        <translation>Lumaro는 변경되지 않았습니다.</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>이 버전 건너뛰기</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>나중에 알림</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>업데이트 설치</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Lumaro %@ is ready to install. Click to see what is new.</source>
        <translation>Lumaro %@을(를) 설치할 수 있습니다. 클릭하여 새로운 기능을 확인하십시오.</translation>
    </message>
</context>
</TS>
