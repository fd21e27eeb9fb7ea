<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Accessibility</source>
        <translation>손쉬운 사용</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>허용됨</translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation>허용되지 않음</translation>
    </message>
    <message>
        <source>Allow Accessibility</source>
        <translation>손쉬운 사용 허용</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>손쉬운 사용 설정 열기</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>다시 확인</translation>
    </message>
    <message>
        <source>How to Allow...</source>
        <translation>허용하는 방법...</translation>
    </message>
    <message>
        <source>Accessibility settings could not be opened.</source>
        <translation>손쉬운 사용 설정을 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Move Window</source>
        <translation>윈도우 이동</translation>
    </message>
    <message>
        <source>Show Move Feedback</source>
        <translation>이동 피드백 표시</translation>
    </message>
    <message>
        <source>Show status messages for screen moves and half-screen layouts.</source>
        <translation>화면 간 이동과 절반 화면 배치 시 상태 메시지를 표시합니다.</translation>
    </message>
    <message>
        <source>Find, Then Move</source>
        <translation>찾은 다음 이동</translation>
    </message>
    <message>
        <source>Configured under Cursor &amp; Apps. Find an app by letter, then use the same modifiers with a screen number or arrow.</source>
        <translation>&apos;커서 및 앱&apos;에서 설정합니다. 글자로 앱을 찾은 다음 같은 보조 키와 화면 번호나 화살표를 사용합니다.</translation>
    </message>
    <message>
        <source>VoiceOver is enabled and may capture these move shortcuts. Choose a combination without Control + Option.</source>
        <translation>화면 낭독기가 켜져 있어 이 이동 단축키를 가로챌 수 있습니다. Ctrl+Alt가 없는 조합을 선택하십시오.</translation>
    </message>
    <message>
        <source>Move to Screen</source>
        <translation>화면으로 이동</translation>
    </message>
    <message>
        <source>Screen %lld</source>
        <translation>화면 %lld</translation>
    </message>
    <message>
        <source>Shortcut unavailable</source>
        <translation>단축키를 사용할 수 없음</translation>
    </message>
    <message>
        <source>Move Between Screens</source>
        <translation>화면 간 이동</translation>
    </message>
    <message>
        <source>Next Screen</source>
        <translation>다음 화면</translation>
    </message>
    <message>
        <source>Previous Screen</source>
        <translation>이전 화면</translation>
    </message>
    <message>
        <source>Tile Current Screen</source>
        <translation>현재 화면에 배치</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>Tiling Modifier Count</source>
        <translation>배치 보조 키 개수</translation>
    </message>
    <message>
        <source>Left Half</source>
        <translation>왼쪽 절반</translation>
    </message>
    <message>
        <source>Right Half</source>
        <translation>오른쪽 절반</translation>
    </message>
    <message>
        <source>Top Half</source>
        <translation>위쪽 절반</translation>
    </message>
    <message>
        <source>Bottom Half</source>
        <translation>아래쪽 절반</translation>
    </message>
    <message>
        <source>VoiceOver is enabled and may capture these tiling shortcuts. Choose a combination without Control + Option.</source>
        <translation>화면 낭독기가 켜져 있어 이 배치 단축키를 가로챌 수 있습니다. Ctrl+Alt가 없는 조합을 선택하십시오.</translation>
    </message>
    <message>
        <source>Window State</source>
        <translation>윈도우 상태</translation>
    </message>
    <message>
        <source>Maximize Active Window</source>
        <translation>활성 윈도우 최대화</translation>
    </message>
    <message>
        <source>Minimize Active Window</source>
        <translation>활성 윈도우 최소화</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Last Action</source>
        <translation>마지막 동작</translation>
    </message>
    <message>
        <source>Window shortcuts could not start (%lld)</source>
        <translation>윈도우 단축키를 시작할 수 없습니다(%lld)</translation>
    </message>
    <message>
        <source>%lld window shortcut(s) unavailable</source>
        <translation>윈도우 단축키 %lld개를 사용할 수 없음</translation>
    </message>
    <message>
        <source>Window shortcuts are active; VoiceOver conflict detected</source>
        <translation>윈도우 단축키가 활성 상태입니다. 화면 낭독기와 충돌이 감지되었습니다</translation>
    </message>
    <message>
        <source>Window shortcuts are active</source>
        <translation>윈도우 단축키가 활성 상태입니다</translation>
    </message>
    <message>
        <source>Registering window shortcuts...</source>
        <translation>윈도우 단축키를 등록하는 중...</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%lld).</source>
        <translation>전역 단축키 감시를 시작할 수 없습니다(%lld).</translation>
    </message>
    <message>
        <source>%lld shortcut(s) are already in use. </source>
        <translation>단축키 %lld개가 이미 사용 중입니다. </translation>
    </message>
    <message>
        <source>The marked shortcuts were not registered.</source>
        <translation>표시된 단축키는 등록되지 않았습니다.</translation>
    </message>
    <message>
        <source>Required for Active Window Focus and Direct window control.</source>
        <translation>활성 윈도우 포커스와 윈도우 직접 제어에 필요합니다.</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Open Accessibility settings</source>
        <translation>손쉬운 사용 설정 열기</translation>
    </message>
    <message>
        <source>Click Open Accessibility Settings below.</source>
        <translation>아래의 &apos;손쉬운 사용 설정 열기&apos;를 클릭합니다.</translation>
    </message>
    <message>
        <source>Enable Lumaro</source>
        <translation>보조 기술 지원 켜기</translation>
    </message>
    <message>
        <source>In Privacy &amp; Security &gt; Accessibility, turn on Lumaro. Unlock the settings if macOS asks for your password.</source>
        <translation>데스크톱의 손쉬운 사용 설정에서 보조 기술 지원을 켭니다(&apos;윈도우&apos; 페이지의 &apos;손쉬운 사용 허용&apos;으로도 켤 수 있습니다). 암호를 묻는 경우 입력하십시오.</translation>
    </message>
    <message>
        <source>Return and check again</source>
        <translation>돌아와서 다시 확인</translation>
    </message>
    <message>
        <source>Come back to Lumaro and click Check Again.</source>
        <translation>Lumaro로 돌아와 &apos;다시 확인&apos;을 클릭합니다.</translation>
    </message>
    <message>
        <source>Lumaro is not enabled yet.</source>
        <translation>보조 기술 지원이 아직 켜져 있지 않습니다.</translation>
    </message>
    <message>
        <source>Accessibility is enabled. Direct window control is ready.</source>
        <translation>손쉬운 사용이 켜져 있습니다. 윈도우를 직접 제어할 수 있습니다.</translation>
    </message>
    <message>
        <source>System Settings could not be opened. Open it manually: Privacy &amp; Security &gt; Accessibility.</source>
        <translation>시스템 설정을 열 수 없습니다. 데스크톱의 손쉬운 사용 설정을 직접 여십시오.</translation>
    </message>
    <message>
        <source>Open Accessibility Settings</source>
        <translation>손쉬운 사용 설정 열기</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>%@, %@</source>
        <translation>%@, %@</translation>
    </message>
    <message>
        <source>Modifiers</source>
        <translation>보조 키</translation>
    </message>
    <message>
        <source>2 Keys</source>
        <translation>2개 키</translation>
    </message>
    <message>
        <source>3 Keys</source>
        <translation>3개 키</translation>
    </message>
    <message>
        <source>Modifier Count</source>
        <translation>보조 키 개수</translation>
    </message>
    <message>
        <source>Shortcuts are active; permission will be requested when used</source>
        <translation>단축키가 활성 상태입니다. 사용할 때 권한을 요청합니다</translation>
    </message>
    <message>
        <source>Tiling Modifier %lld</source>
        <translation>배치 보조 키 %lld</translation>
    </message>
    <message>
        <source>Modifier %lld</source>
        <translation>보조 키 %lld</translation>
    </message>
</context>
</TS>
