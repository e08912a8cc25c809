'use strict';
// Names written on the globe picture's seas: [longitude, latitude, Chinese, English(, size)].
// The places are where the names sit, in open water near the feature, not survey points.

const OCEANS = [
  [-150, 30, '北太平洋', 'North Pacific Ocean', 64],
  [-125, -30, '南太平洋', 'South Pacific Ocean', 64],
  [165, 30, '太平洋', 'Pacific Ocean', 56],
  [-40, 28, '北大西洋', 'North Atlantic Ocean', 56],
  [-18, -28, '南大西洋', 'South Atlantic Ocean', 56],
  [80, -28, '印度洋', 'Indian Ocean', 64],
  [-150, 78, '北冰洋', 'Arctic Ocean', 40],
  [-80, -60, '南大洋', 'Southern Ocean', 40],
  [130, -58, '南大洋', 'Southern Ocean', 40],
];

const SEAS = [
  [18, 35, '地中海', 'Mediterranean Sea'], [-75, 15, '加勒比海', 'Caribbean Sea'], [-90, 25, '墨西哥湾', 'Gulf of Mexico'],
  [114, 14, '南海', 'South China Sea'], [126, 29, '东海', 'East China Sea'], [123.5, 36, '黄海', 'Yellow Sea'],
  [178, 58, '白令海', 'Bering Sea'], [150, 55, '鄂霍次克海', 'Sea of Okhotsk'], [135, 40, '日本海', 'Sea of Japan'],
  [132, 18, '菲律宾海', 'Philippine Sea'], [64, 14, '阿拉伯海', 'Arabian Sea'], [89, 15, '孟加拉湾', 'Bay of Bengal'],
  [155, -17, '珊瑚海', 'Coral Sea'], [160, -40, '塔斯曼海', 'Tasman Sea'], [134, -10, '阿拉弗拉海', 'Arafura Sea'],
  [34, 43.3, '黑海', 'Black Sea'], [51, 42, '里海', 'Caspian Sea'], [19.5, 57.5, '波罗的海', 'Baltic Sea'],
  [3, 56.5, '北海', 'North Sea'], [-85, 59, '哈得孙湾', 'Hudson Bay'], [3, 1.5, '几内亚湾', 'Gulf of Guinea'],
  [38.5, 20, '红海', 'Red Sea'], [-45, -72, '威德尔海', 'Weddell Sea'], [-175, -75, '罗斯海', 'Ross Sea'],
  [40, 73.5, '巴伦支海', 'Barents Sea'], [-140, 72.5, '波弗特海', 'Beaufort Sea'], [-55, 59, '拉布拉多海', 'Labrador Sea'],
  [2, 68, '挪威海', 'Norwegian Sea'], [-5, 76, '格陵兰海', 'Greenland Sea'], [70, 76.5, '喀拉海', 'Kara Sea'],
  [125, 76.5, '拉普捷夫海', 'Laptev Sea'], [160, 74, '东西伯利亚海', 'East Siberian Sea'], [-170, 70, '楚科奇海', 'Chukchi Sea'],
  [-145, 56, '阿拉斯加湾', 'Gulf of Alaska'], [-100, -71, '阿蒙森海', 'Amundsen Sea'], [-75, -57, '德雷克海峡', 'Drake Passage'],
];

const ISLANDS = [
  [-157, 21, '夏威夷群岛', 'Hawaiian Islands'], [-176, 52, '阿留申群岛', 'Aleutian Islands'], [-90.5, -0.7, '加拉帕戈斯群岛', 'Galápagos Islands'],
  [-149.5, -17.6, '社会群岛', 'Society Islands'], [-140, -9, '马克萨斯群岛', 'Marquesas Islands'], [-109.4, -27.1, '复活节岛', 'Easter Island'],
  [-130.1, -25.1, '皮特凯恩群岛', 'Pitcairn Islands'], [-159.8, -21.2, '库克群岛', 'Cook Islands'], [-172, -13.8, '萨摩亚群岛', 'Samoan Islands'],
  [-175.2, -21.2, '汤加群岛', 'Tonga Islands'], [178, -17.7, '斐济群岛', 'Fiji Islands'], [167.5, -16, '新赫布里底群岛', 'New Hebrides'],
  [165.5, -21.3, '新喀里多尼亚', 'New Caledonia'], [160, -9, '所罗门群岛', 'Solomon Islands'], [168, 9, '马绍尔群岛', 'Marshall Islands'],
  [173, 1.5, '吉尔伯特群岛', 'Gilbert Islands'], [-157.4, 1.9, '莱恩群岛', 'Line Islands'], [179, -8, '图瓦卢群岛', 'Tuvalu'],
  [151, 7, '加罗林群岛', 'Caroline Islands'], [145.7, 15.2, '马里亚纳群岛', 'Mariana Islands'], [127.8, 26.3, '琉球群岛', 'Ryukyu Islands'],
  [151, 46, '千岛群岛', 'Kuril Islands'], [-28, 38.5, '亚速尔群岛', 'Azores'], [-15.5, 28.2, '加那利群岛', 'Canary Islands'],
  [-24, 16, '佛得角群岛', 'Cape Verde Islands'], [-64.8, 32.3, '百慕大群岛', 'Bermuda'], [-36.7, -54.3, '南乔治亚岛', 'South Georgia'],
  [-12.3, -37.1, '特里斯坦-达库尼亚', 'Tristan da Cunha'], [-5.7, -15.95, '圣赫勒拿岛', 'Saint Helena'], [69.5, -49.3, '凯尔盖朗群岛', 'Kerguelen Islands'],
  [73.2, 3.2, '马尔代夫群岛', 'Maldives'], [55.5, -4.6, '塞舌尔群岛', 'Seychelles'], [57.6, -20.3, '马斯克林群岛', 'Mascarene Islands'],
  [92.8, 12, '安达曼群岛', 'Andaman Islands'], [17, 78.5, '斯瓦尔巴群岛', 'Svalbard'], [54, 80.7, '法兰士约瑟夫地群岛', 'Franz Josef Land'],
  [56, 74, '新地岛', 'Novaya Zemlya'], [97, 79.5, '北地群岛', 'Severnaya Zemlya'], [142, 75.5, '新西伯利亚群岛', 'New Siberian Islands'],
  [-95, 75, '北极群岛', 'Arctic Archipelago'], [-80, 24.5, '巴哈马群岛', 'Bahamas'], [112, 16.5, '西沙群岛', 'Xisha Islands'],
  [114, 10, '南沙群岛', 'Nansha Islands'], [-166, -11, '北库克群岛', 'Northern Cook Islands'], [-145, -17, '土阿莫土群岛', 'Tuamotu Islands'],
  [-171, -9, '托克劳群岛', 'Tokelau'], [72, -6.5, '查戈斯群岛', 'Chagos Archipelago'], [-169.5, 16.7, '约翰斯顿岛', 'Johnston Atoll'],
  [166.6, 19.3, '威克岛', 'Wake Island'], [-106, 10.3, '克利珀顿岛', 'Clipperton Island'], [-80, -33.6, '胡安·费尔南德斯群岛', 'Juan Fernández Islands'],
];

// Features of the ocean floor, capes and straits, named where the water is emptiest.
const FEATURES = [
  [142.2, 11.3, '马里亚纳海沟', 'Mariana Trench'], [-112, -40, '东太平洋海隆', 'East Pacific Rise'], [-111, -11, '东太平洋海隆', 'East Pacific Rise'], [-140, -57, '太平洋-南极海岭', 'Pacific-Antarctic Ridge'],
  [-30, 12, '大西洋中脊', 'Mid-Atlantic Ridge'], [-15, -45, '大西洋中脊', 'Mid-Atlantic Ridge'], [45, -42, '西南印度洋海岭', 'Southwest Indian Ridge'],
  [118, -50, '东南印度洋海岭', 'Southeast Indian Ridge'], [-165, 49, '阿留申海沟', 'Aleutian Trench'], [146, 37, '日本海沟', 'Japan Trench'],
  [-80, -22, '秘鲁-智利海沟', 'Peru-Chile Trench'], [77, -56, '凯尔盖朗海台', 'Kerguelen Plateau'], [-176, 30, '夏威夷-天皇海山链', 'Hawaiian-Emperor Seamounts'],
  [-45, -44, '阿根廷海盆', 'Argentine Basin'], [-169, 65.8, '白令海峡', 'Bering Strait'], [18.5, -36.5, '好望角', 'Cape of Good Hope'],
  [-67.3, -57.5, '合恩角', 'Cape Horn'], [-172, -25, '汤加海沟', 'Tonga Trench'], [-125, 20, '克拉里恩断裂带', 'Clarion Fracture Zone'],
  [60, 8, '卡尔斯伯格海岭', 'Carlsberg Ridge'], [90, -10, '东经九十度海岭', 'Ninety East Ridge'], [-150, -42, '南太平洋海盆', 'Southwest Pacific Basin'],
  [-150, 10, '中太平洋海盆', 'Central Pacific Basin'], [-81, -19, '纳斯卡海岭', 'Nazca Ridge'], [-86, -2.5, '卡内基海岭', 'Carnegie Ridge'],
  [67, -13, '中印度洋海岭', 'Central Indian Ridge'], [178, 21, '中太平洋海山', 'Mid-Pacific Mountains'], [0, -58, '大西洋-印度洋海盆', 'Atlantic-Indian Basin'],
];

// Compass roses in the emptiest water: [longitude, latitude, radius in degrees].
const ROSES = [[-135, 8, 6], [-100, -45, 7], [175, -35, 5.5], [-30, 45, 5], [-28, -5, 5], [95, -45, 6], [170, 45, 5], [-160, -47, 5]];

// Where the legend box sits: [longitude, latitude] of its middle.
const LEGEND = [-113, -4];

module.exports = { OCEANS, SEAS, ISLANDS, ROSES, FEATURES, LEGEND };
