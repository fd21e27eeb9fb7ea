<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Move Cursor</source>
        <translation>포인터 이동</translation>
    </message>
    <message>
        <source>Screen ID</source>
        <translation>화면 번호</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>방향</translation>
    </message>
    <message>
        <source>Visuals</source>
        <translation>시각 효과</translation>
    </message>
    <message>
        <source>%@, %@</source>
        <translation>%@, %@</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>오버레이</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>포인터 찾기</translation>
    </message>
    <message>
        <source>Control + Option may conflict with macOS VoiceOver shortcuts.</source>
        <translation>Ctrl+Alt는 화면 낭독기 단축키와 충돌할 수 있습니다.</translation>
    </message>
    <message>
        <source>Open macOS Keyboard Shortcuts</source>
        <translation>시스템 키보드 단축키 설정 열기</translation>
    </message>
    <message>
        <source>Retry shortcut registration</source>
        <translation>단축키 등록 다시 시도</translation>
    </message>
    <message>
        <source>%@ could not be registered (%lld).</source>
        <translation>%@을(를) 등록할 수 없습니다(%lld).</translation>
    </message>
    <message>
        <source>%@ is also assigned to %@ in Lumaro.</source>
        <translation>%@은(는) Lumaro에서 &apos;%@&apos;에도 지정되어 있습니다.</translation>
    </message>
    <message>
        <source>%@ is reserved by another app or macOS; the owner is not exposed.</source>
        <translation>%@은(는) 다른 앱이나 시스템이 사용 중입니다. 사용 중인 주체는 알 수 없습니다.</translation>
    </message>
    <message>
        <source>Find App</source>
        <translation>앱 찾기</translation>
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
        <source>Use this combination with A–Z to find apps. Press the same letter or Up and Down to cycle matches.</source>
        <translation>이 조합과 A–Z로 앱을 찾습니다. 같은 글자나 위아래 키를 누르면 일치하는 항목을 차례로 전환합니다.</translation>
    </message>
    <message>
        <source>Workflow shortcuts could not start (%lld)</source>
        <translation>워크플로 단축키를 시작할 수 없습니다(%lld)</translation>
    </message>
    <message>
        <source>Unavailable App Finder shortcuts: %@</source>
        <translation>사용할 수 없는 앱 찾기 단축키: %@</translation>
    </message>
    <message>
        <source>App Finder shortcuts are active</source>
        <translation>앱 찾기 단축키가 활성 상태입니다</translation>
    </message>
    <message>
        <source>Registering workflow shortcuts...</source>
        <translation>워크플로 단축키를 등록하는 중...</translation>
    </message>
    <message>
        <source>Screen ID Shortcuts</source>
        <translation>화면 번호 단축키</translation>
    </message>
    <message>
        <source>Screen Switching Shortcuts</source>
        <translation>화면 전환 단축키</translation>
    </message>
    <message>
        <source>Visual Shortcuts</source>
        <translation>시각 효과 단축키</translation>
    </message>
    <message>
        <source>First Modifier</source>
        <translation>첫 번째 보조 키</translation>
    </message>
    <message>
        <source>Second Modifier</source>
        <translation>두 번째 보조 키</translation>
    </message>
    <message>
        <source>Modifier %lld</source>
        <translation>보조 키 %lld</translation>
    </message>
</context>
</TS>
