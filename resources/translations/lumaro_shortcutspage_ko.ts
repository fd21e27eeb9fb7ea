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
        <source>Global shortcuts are inactive</source>
        <translation>전역 단축키가 비활성 상태입니다</translation>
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
        <source>Global shortcut monitoring could not start (%lld).</source>
        <translation>전역 단축키 감시를 시작할 수 없습니다(%lld).</translation>
    </message>
    <message>
        <source>%lld active, %lld unavailable</source>
        <translation>%lld개 활성, %lld개 사용 불가</translation>
    </message>
    <message>
        <source>%lld global shortcuts active</source>
        <translation>전역 단축키 %lld개 활성</translation>
    </message>
    <message>
        <source>Tile Active Window Left Half</source>
        <translation>활성 윈도우를 왼쪽 절반에 배치</translation>
    </message>
    <message>
        <source>Tile Active Window Right Half</source>
        <translation>활성 윈도우를 오른쪽 절반에 배치</translation>
    </message>
    <message>
        <source>Tile Active Window Top Half</source>
        <translation>활성 윈도우를 위쪽 절반에 배치</translation>
    </message>
    <message>
        <source>Tile Active Window Bottom Half</source>
        <translation>활성 윈도우를 아래쪽 절반에 배치</translation>
    </message>
    <message>
        <source>Jump to Screen %lld</source>
        <translation>화면 %lld(으)로 이동</translation>
    </message>
    <message>
        <source>Jump Left</source>
        <translation>왼쪽으로 이동</translation>
    </message>
    <message>
        <source>Jump Right</source>
        <translation>오른쪽으로 이동</translation>
    </message>
    <message>
        <source>Jump Up</source>
        <translation>위로 이동</translation>
    </message>
    <message>
        <source>Jump Down</source>
        <translation>아래로 이동</translation>
    </message>
    <message>
        <source>Show Screen Overlay</source>
        <translation>화면 오버레이 보기</translation>
    </message>
    <message>
        <source>Activate App %@</source>
        <translation>앱 %@ 활성화</translation>
    </message>
    <message>
        <source>Move Active Window to Screen %lld</source>
        <translation>활성 윈도우를 화면 %lld(으)로 이동</translation>
    </message>
    <message>
        <source>Next Screen (%@)</source>
        <translation>다음 화면(%@)</translation>
    </message>
    <message>
        <source>Previous Screen (%@)</source>
        <translation>이전 화면(%@)</translation>
    </message>
    <message>
        <source>Maximize Active Window</source>
        <translation>활성 윈도우 최대화</translation>
    </message>
    <message>
        <source>Minimize Active Window</source>
        <translation>활성 윈도우 최소화</translation>
    </message>
</context>
</TS>
